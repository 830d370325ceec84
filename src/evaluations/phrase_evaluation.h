#pragma once

#include "evaluations/phrase_blocks.h"

#include <QString>

#include <optional>

namespace app {
struct Session;
}
namespace os {
class PathResolver;
}

namespace evaluations {

// The name of the exercise text of a phrase evaluation: cTexto when it
// holds more than blanks (no pointer file is touched); else the content of
// the previous text pointer file, which is copied to the kept text pointer
// file of this exercise and erased; else the content of the kept one. None
// when there is neither. A failed copy is told in `error` and leaves the
// previous pointer file in place.
std::optional<QString> exerciseTextName(const app::Session& s, const QString& cTexto, QString* error = nullptr);

// The notices of a phrase evaluation that cannot go on: their second line
// says what is missing.
inline const QString kCannotGoOn = QStringLiteral("La evaluación termina sin calificación.");
inline const QString kNoExerciseText
    = QStringLiteral("No hay texto de un ejercicio anterior del que tomar las frases.");

// The next block from the two files, read afresh through the path resolver
// (relative names from the installation folder). A file that is refused,
// missing or unreadable reads as empty; when a list then has nothing to
// show, `notice` says which file and why, and there is no block.
struct FileBlock {
    PhraseBlock block;
    QString notice;
};
FileBlock blockFromFiles(const os::PathResolver& paths, const QString& cTexto, const QString& cAzar, int nLon,
                         PhrasePools& pools, common::Random& random);

// The result line: hits of all blocks as a score, and the hits.
//   2 of 3 → "66.67;2.00;aciertos"     1 of 32 → "3.13;1.00;aciertos"
QString phraseResultLine(int nBuenas, int nBloquesBot);

// The state of one phrase evaluation, made afresh at each start, with the
// handlers of its dialog that need no window.
class PhraseEvaluation {
public:
    // nMinutos 0 counts on without a limit, the time shown as negative.
    PhraseEvaluation(int nBloquesBot, double nMinutos);

    // ValidaBoton: a click on phrase button k ends the block. True when it
    // was the last block; the next block follows otherwise.
    bool ValidaBoton(int nBoton);

    // The countdown over the program's one-second tick: started (again) from
    // the seconds left, each tick counts the whole seconds gone since that
    // start, so a late tick loses none and a stop (the cancel question)
    // counts none. True at the tick that finds a positive duration at or
    // below 0: the time-out.
    void startCountdown();
    bool MuestraTiempo(double secondsSinceStart);

    // The last block is done or the time is out: no more blocks, the
    // countdown stands, the finish button ends the evaluation.
    bool ended() const { return ended_; }
    // The finish button, usable only once ended.
    void finish();
    // The answer to the cancel question: "Sí" cancels; after "No" the
    // countdown goes on unless the evaluation has ended. Whether it goes on.
    bool answerCancel(bool yes);

    // The dialog's fields: time ("" before the first tick, "  4:59", "0:00"
    // at the time-out, "- 0:07" without a limit), blocks left in two places
    // and the score of all blocks so far (" 33.33", "00.00" before any hit).
    QString timeText() const { return time_; }
    QString blocksText() const;
    QString scoreText() const;
    QString resultLine() const { return phraseResultLine(nBuenas, nBloquesBot); }

    const int nBloquesBot;
    const double nMinutos;
    int nAzar = 0;
    int nBuenas = 0;
    int nVecesBloques = 0;
    double nDuraTot = 0;
    bool lFin = false;
    bool lCancela = false;
    PhrasePools pools; // aAzarSi, aAzarNo

private:
    double countdownFrom_ = 0;
    bool ended_ = false;
    QString time_;
};

} // namespace evaluations
