#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace common {

class Random;

// One entry of a word list with counts: a word and how often it occurs (1 or more).
// Words are equal only when their texts are equal, case and accents included.
struct WordCount {
    QString word;
    int count = 1;
    bool operator==(const WordCount&) const = default;
};
using WordList = std::vector<WordCount>;

// The word and phrase state of the exercise engine: the drills, the marking
// exercise and the evaluations each hold one, made afresh when their window opens.
struct WordSplitState {
    WordList aPalabras; // filled, sorted and picked from by Palabras
    QStringList aFrases; // FRASES appends to it
    QString cTex; // the part of the text not yet taken
    bool operator==(const WordSplitState&) const = default;
};

// "Phrase reaches the end of the text" mark that TRAEFRASE appends.
inline const QString kEndMark = QStringLiteral("\\\\\\\\\\");

// Word list with counts, in order of first appearance. Separators are removed, not
// replaced: «El sol, el mar.» gives (El,1) (sol,1) (el,1) (mar,1); «hola,mundo» is one word.
WordList PalabrasB(const QString& text);

// Adds the words of the text to state.aPalabras, sorts it by count (largest first,
// ties in order of first appearance), then picks `count` words at random among the
// ten most frequent that remain, taking each pick out of the list. Fewer than ten
// entries left: the draw is among those; the list used up: the picking ends early.
QStringList Palabras(WordSplitState& state, Random& random, const QString& text, int count);

// Items of a key-word list in text order, repeats kept; "-", "$", "[", "]" stay in
// them and a braced group is one item: «casa, {la casa grande} raíz$» gives
// «casa», «la casa grande», «raíz$».
QStringList PALABRASC(const QString& text);

// Sum of the counts; 0 for an empty list.
int CUENTAPALABRAS(const WordList& list);

// Position from 1 of the first entry whose word equals `word`, 0 when there is none.
int Existe(const WordList& aPalabras, const QString& word);

// The next word of the working text, skipping blanks before it; the blanks, the
// word and the blank after it are taken off the front of cTex.
QString TRAEPALABRA(QString& cTex);
// As TRAEPALABRA, but a text beginning with "{" gives the braced group without
// its braces; the group, the "}" and the character after it are taken off.
QString TRAEPALABRA1(QString& cTex);

// Cuts the text into phrases that run to the first blank at or after their
// length-th character, or to a line end when one comes first (it stays at the
// phrase's end); appends them to state.aFrases and returns that list.
// «uno dos tres cuatro», 6 gives «uno dos», «tres cuatro ».
QStringList FRASES(WordSplitState& state, const QString& text, int length);
// The older entry point; it cuts as FRASES does.
QStringList FRASESANT(WordSplitState& state, const QString& text, int length);

// The next phrase of the working text (which ends with a blank); the last one
// carries kEndMark.
QString TRAEFRASE(QString& cTex, int length);
// The older cut, with the length as an upper bound: the phrase ends at the last
// blank or line end at or before the length-th character. A working text no longer
// than the length is the phrase whole, with kEndMark, and cTex keeps it.
QString TRAEFRASEANT(QString& cTex, int length);

} // namespace common
