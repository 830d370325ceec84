#pragma once

#include "common/page_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace reading {

// The indispensable list of a reading: the exercise's own (cLPalIndi) when it
// has one; else the key words that the word-marking exercise left for the
// student and course; else a single blank, a list without items.
QString indispensableList(const QString& cLPalIndi, const std::optional<QString>& keyWordsFile);

// The words that the reading panel colours, from the texts of the three lists
// (indispensable, important, desirable): each list's items as the matcher
// takes them without variants (aIndi, aImpo, aDese), and their words as the
// page layout looks them up: stems without their "$" in aIndiPesos,
// aImpoPesos, aDesePesos, the other words in cIndi, cImpo, cDese, each
// followed by a blank after a leading blank, all in lower case without signs.
//   indi "Lluvia, $evapor {mar océano}" → cIndi " lluvia mar oceano ", aIndiPesos {"evapor"}
struct HighlightLists {
    common::KeyWords keys;
    QList<QStringList> aIndi, aImpo, aDese;
};
HighlightLists highlightLists(const QString& indi, const QString& impo, const QString& dese);

} // namespace reading
