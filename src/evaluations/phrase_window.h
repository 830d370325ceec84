#pragma once

#include <QString>

namespace app {
class Program;
}
namespace eval {
class Args;
}

namespace evaluations {

// The five arguments of Evaluacion1, checked.
struct PhraseArguments {
    int nBloquesBot = 1; // blocks: a whole number of 1 or more
    double nMinutos = 0; // 0: no limit; never below 0
    QString cTexto; // the exercise text; blank: the one the last reading left
    QString cAzar; // the distractor file
    int nLon = 1; // phrase length: a whole number of 1 or more
};
// Throws eval::Failure naming a bad nBloquesBot, nMinutos or nLon.
PhraseArguments phraseArguments(const eval::Args& a);

// The phrase-recognition evaluation, run as a step while the course window
// waits: in each of nBloquesBot blocks the student clicks, among five
// buttons, the one phrase of the exercise text (the others come from the
// distractor file), against the countdown of nMinutos. Once the blocks are
// done or the time is out, the finish button leaves the result file
// ("70.00;7.00;aciertos", the blocks not played counted as misses). Closing
// either window asks before cancelling; a cancel leaves no result. Without
// an exercise text, or with a file that has no phrase to show, a notice says
// so and there is no result either. True.
bool Evaluacion1(app::Program& p, const PhraseArguments& a);

// Makes Evaluacion1 callable by name.
void registerPhraseEvaluation(app::Program& p);

} // namespace evaluations
