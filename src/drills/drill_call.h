#pragma once

#include "drills/engine_state.h"
#include "drills/flash.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace eval {
class Args;
struct Param;
} // namespace eval
namespace app {
struct Session;
}

namespace drills {

// The number of a colour name of the palette ("ROJO" → 3), 0 for any other.
int paletteNumber(const QString& name);

// The palette numbers of the background, the letters and the highlight.
struct ColourNumbers {
    int f = 1, l = 5, r = 4;
    bool operator==(const ColourNumbers&) const = default;
};
// The colour settings file holds the three numbers as three digits:
// "154". Anything that does not begin with three digits from 1 to 6 gives
// the defaults 1, 5, 4.
ColourNumbers parseColourFile(const QString& text);

// The drill font.
struct DrillFont {
    QString family = QStringLiteral("Courier New");
    int points = 12;
    bool bold = true, italic = false, strikeOut = false, underline = false;
    bool operator==(const DrillFont&) const = default;
};
// The points of a size class: "CHICA" 10, "MEDIANA" 12, "GRANDE" 16,
// "SUPER" 20, "MEGA" 24, anything else (small letters too) 12.
int sizeClass(const QString& cFuente);
// The font settings file: family, size, bold, italic, strikeout and
// underline separated by commas, a flag true when it begins with ".T.":
// "Arial, 8,.F.,.T.,.F.,.F." is Arial at 8 points, italic. A size that is
// not a positive number gives the size class's.
DrillFont parseFontFile(const QString& text, const QString& cFuente);

// The settings files of the session's student and course, in the work
// folder: "COLOR" or "FONT" + student + course (five digits each) + ".txt".
QString colourFilePath(const app::Session& s);
QString fontFilePath(const app::Session& s);

// The call of the drill window as the course data gives it, its defaults
// applied: the engine state's call, and what the window takes from it at
// opening.
struct DrillCall : EngineState::Call {
    // The palette numbers of the colour names given, none where not given.
    std::optional<int> colourF, colourL, colourR;
    Margins margins;
};

// The kinds: "SERIES" and "SERIE1" (series of three characters), "TEXTOS"
// and "AZAR" (the phrases of a text in order or at random).
bool isSeriesKind(const QString& cTipo);
bool isTextKind(const QString& cTipo);
// A text kind's parameter that begins with a digit gives the number of
// target words to pick from the text ("3").
bool isWordCount(const QString& cParametro);

// The nineteen typed parameters of AbreEjercicios, all optional.
std::vector<eval::Param> drillParams();
// Reads a call's arguments with their defaults. The four margins count only
// when all four are given; the top one is the argument plus 90. A kind other
// than the four, a layout other than the three, a text kind's parameter that
// names no source, or a colour name outside the palette is refused with an
// eval::Failure naming it.
DrillCall drillCall(const eval::Args& a);

// The texts of the drill window's bar.
// "Frecuencia: 10.00 decimas Longitud: 13 caracteres": the period in tenths
// of a second, with two decimals.
QString frequencyMessage(double period, int length);
// "Aciertos: 3 Omisiones: 0 Errores: 1": each count in three places, so a
// count from 1000 on shows as "***".
QString countersLine(int hits, int omissions, int errors);
// "Palabras: CASA, SOL": the target words in capitals.
QString targetWordsMessage(const QStringList& words);

} // namespace drills
