/*
 * Holds the rules of a phrase evaluation apart from its windows: where the exercise text's name
 * comes from, how a block is read from files, and how clicks and seconds change the score and the
 * state. A click or a tick can set ended_, after which further clicks and ticks leave the counts
 * alone. Ending is separate from finishing: finish() sets lFin once the evaluation has ended,
 * while a confirmed cancel sets lCancela.
 */
#include "evaluations/phrase_evaluation.h"

#include "app/session.h"
#include "common/time_texts.h"
#include "course/result_file.h"
#include "platform/os/paths.h"
#include "platform/os/text_files.h"
#include "platform/value/format.h"

#include <QFile>

namespace evaluations {

namespace {

// A phrase file's text, or why it gives none.
struct PhraseFile {
    QString text;
    QString fault;
};

PhraseFile readPhraseFile(const os::PathResolver& paths, const QString& name)
{
    const os::PathResolver::Result r = paths.resolve(name);
    if (!r.ok())
        return {{}, r.error};
    if (!r.exists)
        return {{}, QStringLiteral("No se encontró el archivo «%1».").arg(name)};
    QString error;
    if (std::optional<QString> text = os::readTextFile(r.path, &error))
        return {*text, {}};
    return {{}, error};
}

QString lackNotice(const PhraseFile& file, const QString& name)
{
    return file.fault.isEmpty() ? QStringLiteral("El archivo «%1» no tiene frases que mostrar.").arg(name) : file.fault;
}

} // namespace

std::optional<QString> exerciseTextName(const app::Session& s, const QString& cTexto, QString* error)
{
    if (!cTexto.trimmed().isEmpty())
        return cTexto;
    const QString previous = course::previousTextPointerPath(s);
    if (const std::optional<QString> name = os::readTextFile(previous)) {
        // Copied before it goes, so that a failed copy loses nothing.
        if (os::writeTextFile(course::keptTextPointerPath(s), *name, error))
            QFile::remove(previous);
        // The name is returned even when the copy failed, so the caller must look at the error as
        // well as the result.
        return name;
    }
    return os::readTextFile(course::keptTextPointerPath(s));
}

FileBlock blockFromFiles(const os::PathResolver& paths, const QString& cTexto, const QString& cAzar, int nLon,
                         PhrasePools& pools, common::Random& random)
{
    const PhraseFile text = readPhraseFile(paths, cTexto);
    const PhraseFile others = readPhraseFile(paths, cAzar);
    // A file that failed has an empty text here, which BOTONESAZAR reports as a lack; the notice
    // then gives the file's own fault.
    FileBlock b{BOTONESAZAR(text.text, others.text, nLon, pools, random), {}};
    if (b.block.lack == Lack::Text)
        b.notice = lackNotice(text, cTexto);
    else if (b.block.lack == Lack::Distractors)
        b.notice = lackNotice(others, cAzar);
    return b;
}

QString phraseResultLine(int nBuenas, int nBloquesBot)
{
    // nBloquesBot must not be 0; wholeCount sees to that for evaluations started by a call text.
    return value::number(100.0 * nBuenas / nBloquesBot, 2) + QLatin1Char(';') + value::number(nBuenas, 2)
        + QStringLiteral(";aciertos");
}

PhraseEvaluation::PhraseEvaluation(int nBloquesBot, double nMinutos)
    : nBloquesBot(nBloquesBot)
    , nMinutos(nMinutos)
    , nDuraTot(nMinutos * 60)
{ }

bool PhraseEvaluation::ValidaBoton(int nBoton)
{
    if (ended_)
        return true;
    // Right or wrong, a click uses up the block; only a hit also raises nBuenas.
    ++nVecesBloques;
    if (nBoton == nAzar)
        ++nBuenas;
    ended_ = nVecesBloques >= nBloquesBot;
    return ended_;
}

void PhraseEvaluation::startCountdown() { countdownFrom_ = nDuraTot; }

bool PhraseEvaluation::MuestraTiempo(double secondsSinceStart)
{
    if (ended_)
        return false;
    // Takes the seconds since the start, not since the last tick. From 300 seconds, a tick at 1
    // leaves 299, and one at 4 leaves 296 even if those between were missed.
    nDuraTot = countdownFrom_ - secondsSinceStart;
    // With nMinutos 0 the count begins at 0 and goes below it, so the time-out test must exclude
    // that case.
    if (nMinutos > 0 && nDuraTot <= 0) {
        nDuraTot = 0;
        ended_ = true;
        time_ = QStringLiteral("0:00");
        return true;
    }
    time_ = common::FORMA(nDuraTot);
    return false;
}

void PhraseEvaluation::finish()
{
    if (ended_)
        lFin = true;
}

bool PhraseEvaluation::answerCancel(bool yes)
{
    if (yes)
        lCancela = true;
    // After a "No" to a question asked once the blocks were over, the countdown stays stopped.
    return !yes && !ended_;
}

QString PhraseEvaluation::blocksText() const
{
    // Two places, and more for an evaluation of 100 blocks or more.
    return QString::number(nBloquesBot - nVecesBloques).rightJustified(2, QLatin1Char(' '));
}

QString PhraseEvaluation::scoreText() const
{
    return nBuenas == 0 ? QStringLiteral("00.00") : value::str(100.0 * nBuenas / nBloquesBot, 6, 2);
}

} // namespace evaluations
