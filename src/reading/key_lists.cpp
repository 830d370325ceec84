/*
 * Chooses the text of the indispensable list and prepares the three word lists for colouring.
 * highlightLists passes each list text through addClass, which has the matcher split it into items
 * and then sorts their words into stems and whole words.
 */
#include "reading/key_lists.h"

#include "common/justify.h"
#include "common/words.h"
#include "reading/key_matching.h"

namespace reading {

namespace {

// One class: the items' words, as the matcher prepared them, into the
// whole-word text and the stem list.
QList<QStringList> addClass(const QString& list, QString& words, QStringList& stems)
{
    words = QStringLiteral(" ");
    stems.clear();
    // The matcher empties the forms of an item it finds, so the items come back complete only
    // while the text "{}" matches none of them. The last argument turns spelling variants off.
    const QList<QStringList> items
        = CUENTACOINCIDENCIAS(common::PALABRASC(list), QStringLiteral("{}"), true).aPalFin;
    for (const QStringList& item : items) {
        for (const QString& word : item) {
            const qsizetype mark = word.indexOf(QLatin1Char('$'));
            if (mark >= 0)
                stems << common::SINNADA1(QString(word).remove(mark, 1)).toLower();
            else
                words += common::SINNADA1(word).toLower() + QLatin1Char(' ');
        }
    }
    return items;
}

} // namespace

QString indispensableList(const QString& cLPalIndi, const std::optional<QString>& keyWordsFile)
{
    // A list made only of blanks counts as missing, while a key words file that is present is used
    // even when it is empty.
    if (!cLPalIndi.trimmed().isEmpty())
        return cLPalIndi;
    return keyWordsFile ? *keyWordsFile : QStringLiteral(" ");
}

HighlightLists highlightLists(const QString& indi, const QString& impo, const QString& dese)
{
    HighlightLists l;
    l.aIndi = addClass(indi, l.keys.cIndi, l.keys.aIndiPesos);
    l.aImpo = addClass(impo, l.keys.cImpo, l.keys.aImpoPesos);
    l.aDese = addClass(dese, l.keys.cDese, l.keys.aDesePesos);
    return l;
}

} // namespace reading
