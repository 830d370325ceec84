#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace common {

class TextMeasure;

// Word classes of a laid-out word, as the reading panel colours them.
enum WordClass : int { kOrdinary = 0, kIndispensable = 1, kImportant = 2, kDesirable = 3, kPicture = 4 };

// One placed word or picture of a laid-out text (an entry of `aTotalPalabras`).
struct PlacedWord {
    int page = 1;
    // The word (a word that ended a line of the text keeps one blank in place of
    // its CR LF); for a picture, its word without "{B}": "{300,120}lago.bmp".
    QString text;
    double x = 0; // start of the word; for a picture its lower-left corner
    double y = 0; // the line's baseline
    int wordClass = kOrdinary;
    bool operator==(const PlacedWord&) const = default;
};

// The key words of the reading on show: the lists as texts that begin with a blank
// and hold each lower-case entry followed by a blank, and the lists' stems.
struct KeyWords {
    QString cIndi;
    QString cImpo;
    QString cDese;
    QStringList aIndiPesos;
    QStringList aImpoPesos;
    QStringList aDesePesos;
};

// The reading panel's laid-out text and the page on show.
struct PageLayout {
    std::vector<PlacedWord> aTotalPalabras;
    int nUltPag = 1;
    int nPagina = 1;
};

// Lays a reading text out in pages: lines of `width` pixels from x0, the first
// baseline at y0, a new page when a line would fall below y0 - pageHeight; y
// grows upwards. Full lines are justified to end exactly at x0 + width - blank,
// the first gaps one pixel wider; a paragraph's last line and the text's last
// line are not spread. Words that begin with "{I}", "{C}" or "{J}" switch to left,
// centred or justified lines; "{B}{300,120}lago.bmp" is a picture 300 pixels
// wide that takes 120 pixels of height, centred. Fills layout.aTotalPalabras and
// layout.nUltPag (1 for an empty text). A word wider than the line, or a picture
// taller than a page, gets a line or page of its own.
bool JUSTIFICAGRA(PageLayout& layout, const TextMeasure& ps, const KeyWords& keys, int width, int pageHeight,
    int x0, int y0, const QString& text);

// The class of a word: its plain lower-case form (SINNADA) found in cIndi, cImpo,
// cDese, in that order; a picture; a word that holds a stem of aIndiPesos,
// aImpoPesos, aDesePesos; else ordinary.
int wordClass(const KeyWords& keys, const QString& word, bool picture);

} // namespace common
