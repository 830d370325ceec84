#pragma once

#include "platform/ui/geometry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace app {
class Program;
}
namespace course {
struct WindowState;
}

namespace reading {

// Where the word-marking exercise's controls stand on a desktop W x H,
// lower-left corners with y upwards. The backdrop covers the desktop; the
// exercise window over it, W - 8 by H - 229 at (4, 120), holds the list
// line, the text field, the grade prompt (where it does not hold on one line,
// ten pixels more below for a second one) and box, and the comparison box,
// which is H - 600 high (none at 800 x 600). Where that leaves it fewer than
// 100 pixels, the comparison box takes the lower half of the text field's
// place in the grading stage (`shared`).
struct MarkingLayout {
    // On the backdrop.
    ui::Box title, topBand, bottomBand, instruction, finish, exit;
    // The exercise window on the desktop, and its controls in it.
    ui::Box window, list, text, prompt, grade, comparison;
    bool shared = false;
    ui::Box sharedText, sharedComparison;
};
MarkingLayout markingLayout(int W, int H);

// The five grades of the grade box, in its order.
inline const QStringList kGrades { QStringLiteral("Excelente"), QStringLiteral("Muy buena"),
    QStringLiteral("Buena"), QStringLiteral("Regular"), QStringLiteral("Mala") };
// A grade's score, for the grade's exact text: 100, 75, 50, 25, 0; none for
// any other text ("buena", "- Opciones -").
std::optional<int> gradeScore(const QString& grade);
// Its result line: "50.00;50.00;puntos".
QString gradeResultLine(int score);

// How an attempt ended, and what it leaves.
struct MarkingEnd {
    bool lTerminar = false; // Finish was pressed in the grading stage
    bool lCanc = false;     // left by Exit, confirmed
    bool lSw1C = false;     // the summary stage was reached
    QString cSeleCon = QStringLiteral(" "); // the grade box's text as last taken
    double minimum = 0;     // the exercise's minimum score
    bool lPasaClaves = false;
};
struct MarkingOutcome {
    std::optional<QString> result; // the result file's line; none: no file
    int grade = 0;                 // the grade's score; 0 without one
    bool summary = false;          // the field's text is the attempt's summary (cResumen)
    bool keyWords = false;         // the marked words go to the key-words file
    bool summaryFile = false;      // the summary goes to the summary file
};
// An attempt ended in the grading stage with a grade text in the box has
// that grade's result; Exit abandons in every stage: no result, no summary
// (its marks still pass on when the minimum is 0, which every grade meets).
// The marks pass on when the grade reaches the minimum and the step asks for
// it; the summary with them, when there is one: the marking stage has none.
MarkingOutcome markingOutcome(const MarkingEnd& end);

// The word-marking exercise Marca(, , nOrigen, lPasaClaves): the student
// marks the key words of a text by clicking them (a double click also looks
// the word up in the encyclopedia), writes a summary in the same field,
// compares it with his marked text and grades himself. The text is the
// right-words file of the questionnaires for nOrigen 1, the wrong-words file
// for 2, else the exercise's reading text up to its last ".". Its backdrop
// covers the desktop (its close ends the program) and holds Finish and
// Exit; the exercise window over it holds the text and the grade box. The
// grade is the result; the key-words and summary files as markingOutcome
// says; a file that cannot be written is told. Help opens by itself during
// the exercise's first three attempts, and at the summary (544) and grading
// (545) stages. False after Exit, true otherwise.
bool Marca(app::Program& p, course::WindowState& st, int nOrigen, bool lPasaClaves);

// Looks a word up: the installation's encyclopedia search (or the program's
// own) in the desktop's browser, not waited for.
void lookUp(app::Program& p, const QString& word);

} // namespace reading
