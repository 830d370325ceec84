#pragma once

#include <QString>

#include <optional>

namespace reading {

// The pass of a summary within one attempt: the first, written with the text
// at hand; the retention pass, written again from memory once the first has
// passed; or the single pass of HISTORIA, final at once.
enum class SummaryPass { First, Retention, Single };

// What a summary is checked against, from the exercise's record.
struct SummaryTask {
    QString indispensable, important, desirable; // the lists' texts (cLPalIndi or the key-words file, ...)
    QString mTexto; // the reading text, counted up to its last "."
    int nMinPalab = 0; // fewest words; 0: no check
    double nPorcenta = 0; // fewest words in percent of the text's; 0: no check
    double nPorIndi = 0, nPorImpo = 0, nPorDese = 0; // items to find, in percent, from the third attempt
};

// The check that failed, which the retention pass records as a verdict.
enum class Missing { None, Words, Indispensable, Important, Desirable };

// What the scoring of one summary gives.
struct SummaryVerdict {
    bool passed = false;
    // The result line to write; none when the first pass has just passed and
    // the retention pass is still to come.
    std::optional<QString> line;
    // The "AVISO" notice to show; an empty first line shows none.
    QString notice1, notice2;
    Missing missing = Missing::None; // set only in the retention pass
    int words = 0; // of the summary, repeats included
};

// Scores one summary (as typed, with CR LF line ends). Five checks in order,
// the first that fails ends it: at least nMinPalab words; at least nPorcenta
// percent of the text's words (not rounded: 46 words against 46.5 fail);
// then each list in turn (indispensable, important, desirable): during the
// first and second attempts (nAcuVeces 0 or 1) one found item is enough, from
// the third on the list's percentage of its items. A failure in the first or
// single pass gives its notice and the line "0.00;0.00;palabras"; in the
// retention pass it gives a fixed line and its verdict, with no notice:
//   too few words 0.00, indispensable 10.00 (its own unit), important 40.00, desirable 55.00.
// A final pass that passes scores 10 + 50, 30 and 10 times the found share of
// each list (a list without items counts whole):
//   1 of 4 indispensable, 2 of 2 important, no desirable list → "62.50;<words>;palabras"
SummaryVerdict checkSummary(const QString& summary, const SummaryTask& task, int nAcuVeces, SummaryPass pass);

// The result line of a failed first pass.
inline const QString kFailedFirstPass = QStringLiteral("0.00;0.00;palabras");

} // namespace reading
