#pragma once

#include <QString>

namespace common {

class TextMeasure;

// Breaks a text into lines no wider than `width` pixels in the measured font and
// spreads whole blanks between the words of every full line, for multi-line
// static captions. Lines end with CR LF; the first line end of the result becomes
// a blank, so a heading meant to stand directly above its text is followed by two
// CR LF. «uno dos tres» on a wide line gives «uno dos tres ».
QString JustificaEsp(const TextMeasure& ps, int width, const QString& text);

// Takes the next word off the front of the working text: the text before the
// first blank, or before and with the first CR LF when that comes first. The last
// word leaves a single blank behind.
QString TOMAPALABRA(QString& cTextoAJus);

// The text's width in pixels in the measured font.
int ANCHO(const TextMeasure& ps, const QString& text);

// Width of one blank: ANCHO("a a") - ANCHO("aa").
int blankWidth(const TextMeasure& ps);

// The plain form in which words and key-word entries are compared: the signs
// ".,:;-_{}[]*+¡!¿?'=()/&%$#º\|@ª·<>" and the double quote removed, CR LF made a
// blank, and the first of á, é, í, ó, ú (tested in that order) that occurs made
// plain once. «¿Cuándo?» → «Cuando».
QString SINNADA(const QString& text);
// As SINNADA, but "$", the stem mark of key-word lists, stays.
QString SINNADA1(const QString& text);

} // namespace common
