#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace common {
class Random;
}

namespace evaluations {

// The positions (from 1) of the phrase lists drawn so far in one phrase
// evaluation: a position is drawn once, shown or found blank, until every
// position of its list is used up; that list then starts afresh.
struct PhrasePools {
    std::vector<int> aAzarSi; // the exercise text's list
    std::vector<int> aAzarNo; // the distractor list
    bool operator==(const PhrasePools&) const = default;
};

// The clean-up of a phrase list: phrases with a picture line "{B}" leave the
// list; any other phrase loses its first layout marker, from its first "{"
// through the first "}" after it ("{C}El faro {J}blanco" → "El faro {J}blanco").
// A "{" that no "}" follows stays as it stands.
QStringList cleanPhrases(const QStringList& phrases);

// What a phrase shows on a button: the part before its first line end.
QString buttonCaption(const QString& phrase);
// A caption that shows nothing: empty, or only blanks, tabs and line ends.
bool isBlank(const QString& caption);

// Which list had nothing to show.
enum class Lack { None, Text, Distractors };

struct PhraseBlock {
    int nAzar = 0; // the button (1 to 5) that holds the text's phrase
    std::array<QString, 5> captions; // buttons 1 to 5, from the top
    Lack lack = Lack::None; // a list without any phrase to show: no block
};

// BOTONESAZAR: one block from the exercise text and the distractor text,
// cut into phrases of nLon characters (FRASES) and cleaned. The right button
// is AZAR(4) + 1; each caption is drawn at AZAR(n - 1) + 1 among the
// positions of its list not yet in its pool, drawn again while it shows
// nothing; every draw enters the pool.
PhraseBlock BOTONESAZAR(const QString& text, const QString& distractors, int nLon, PhrasePools& pools,
                        common::Random& random);

} // namespace evaluations
