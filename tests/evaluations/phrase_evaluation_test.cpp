/*
 * Runs the phrase exercise without its windows: the result line, the score by clicks, the
 * countdown, the cancel question and the files that the phrases come from. A test plays a block by
 * setting nAzar to the right button and passing the clicked one to ValidaBoton, then reads the
 * texts for the display. Time goes in as seconds since startCountdown, so no test waits for a
 * clock. The file tests write into temporary folders and check both the returned value and what
 * stays on disk.
 */
#include "evaluations/phrase_evaluation.h"

#include "app/session.h"
#include "common/random.h"
#include "platform/os/paths.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using evaluations::PhraseEvaluation;

TEST(PhraseResult, TheScoreIsTheHitsOfAllBlocks)
{
    struct Case {
        int blocks, hits;
        const char* line;
    };
    // The percentage is hits / blocks x 100, so 2 of 3 gives 66.67. 1 of 32 is exactly 3.125 and
    // must come out as 3.13; rounding halves to even would give 3.12.
    const Case cases[] = {
        {3, 2, "66.67;2.00;aciertos"}, {10, 3, "30.00;3.00;aciertos"},  {5, 5, "100.00;5.00;aciertos"},
        {4, 0, "0.00;0.00;aciertos"},  {32, 1, "3.13;1.00;aciertos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluations::phraseResultLine(c.hits, c.blocks), c.line) << c.blocks << " " << c.hits;
}

TEST(PhraseEvaluationTest, EachClickEndsABlockAndTheFieldsFollow)
{
    PhraseEvaluation e(3, 5);
    EXPECT_EQ(e.timeText(), "");
    EXPECT_EQ(e.blocksText(), " 3");
    EXPECT_EQ(e.scoreText(), "00.00");

    // Set by hand so that the right button is known: 4 is right, and button 1 is a miss.
    e.nAzar = 4;
    EXPECT_FALSE(e.ValidaBoton(1)); // wrong: the score stays
    EXPECT_EQ(e.blocksText(), " 2");
    EXPECT_EQ(e.scoreText(), "00.00");
    e.nAzar = 2;
    EXPECT_FALSE(e.ValidaBoton(2));
    EXPECT_EQ(e.scoreText(), " 33.33");
    EXPECT_FALSE(e.ended());
    e.finish();
    EXPECT_FALSE(e.lFin) << "the finish button waits for the end";

    e.nAzar = 5;
    EXPECT_TRUE(e.ValidaBoton(5));
    EXPECT_EQ(e.blocksText(), " 0");
    EXPECT_EQ(e.scoreText(), " 66.67");
    EXPECT_TRUE(e.ended());
    EXPECT_FALSE(e.MuestraTiempo(1)) << "the countdown stands once ended";
    EXPECT_EQ(e.timeText(), "");
    e.finish();
    EXPECT_TRUE(e.lFin);
    EXPECT_EQ(e.resultLine(), "66.67;2.00;aciertos");
}

TEST(PhraseEvaluationTest, TheCountdownTimesOutAtTheFirstTickAtOrBelowZero)
{
    PhraseEvaluation e(10, 0.33); // 19.8 seconds
    e.startCountdown();
    // 19.8 - 1 = 18.8 seconds, shown without the fraction as 0:18.
    EXPECT_FALSE(e.MuestraTiempo(1));
    EXPECT_EQ(e.timeText(), "  0:18");
    for (int i = 0; i < 4; ++i) {
        // Three hits and one miss. The six blocks left unplayed still count in the divisor, hence
        // 30.00 at the end.
        e.nAzar = i < 3 ? 1 : 2;
        e.ValidaBoton(1);
    }
    // The argument counts from startCountdown, not from the last tick: 19.8 - 19 leaves 0.8, while
    // 19.8 - 20 is below zero. The remainder is then put at 0, so no negative time shows.
    EXPECT_FALSE(e.MuestraTiempo(19));
    EXPECT_TRUE(e.MuestraTiempo(20));
    EXPECT_TRUE(e.ended());
    EXPECT_EQ(e.timeText(), "0:00");
    EXPECT_EQ(e.nDuraTot, 0);
    EXPECT_FALSE(e.MuestraTiempo(21));
    EXPECT_EQ(e.resultLine(), "30.00;3.00;aciertos") << "the blocks not played are misses";
}

TEST(PhraseEvaluationTest, WithoutALimitTheTimeRunsNegative)
{
    // With 0 minutes the remainder starts at 0 and goes below it, so 125 seconds show as - 2:05.
    // Passing zero must not end the blocks here, as it does when there is a limit.
    PhraseEvaluation e(2, 0);
    e.startCountdown();
    EXPECT_FALSE(e.MuestraTiempo(1));
    EXPECT_EQ(e.timeText(), "- 0:01");
    EXPECT_FALSE(e.MuestraTiempo(125));
    EXPECT_EQ(e.timeText(), "- 2:05");
    EXPECT_FALSE(e.ended());
}

TEST(PhraseEvaluationTest, TheCancelQuestion)
{
    // answerCancel returns whether the countdown has to run again. 60 - 10 leaves 50, and one
    // second after the restart shows 0:49, because the seconds passed in start from 0 again with
    // startCountdown.
    PhraseEvaluation running(5, 1);
    running.startCountdown();
    running.MuestraTiempo(10);
    EXPECT_TRUE(running.answerCancel(false)) << "no: the countdown goes on";
    running.startCountdown(); // from the value where it stood
    running.MuestraTiempo(1);
    EXPECT_EQ(running.timeText(), "  0:49");
    EXPECT_FALSE(running.lCancela);

    PhraseEvaluation unlimited(5, 0);
    EXPECT_TRUE(unlimited.answerCancel(false)) << "before the first tick too";

    // One click ends the single block, right or wrong, so there is no countdown to resume.
    PhraseEvaluation ended(1, 1);
    ended.ValidaBoton(1);
    EXPECT_FALSE(ended.answerCancel(false)) << "no after the end: it stays stopped";
    ended.finish();
    EXPECT_TRUE(ended.lFin);

    PhraseEvaluation cancelled(5, 1);
    EXPECT_FALSE(cancelled.answerCancel(true));
    EXPECT_TRUE(cancelled.lCancela);
}

class PointerFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These numbers fill five-digit places in the file names: 12 and 3 give A0001200003.txt,
        // and 12, 3 and 35 give E000120000300035.txt.
        s.cDirectorioTemporal = dir.path();
        s.aVariables[3] = 12;
        s.aVariables[6] = 3;
        s.aVariables[9] = 35;
    }
    QString work(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString previous() const { return work("A0001200003.txt"); }
    QString kept() const { return work("E000120000300035.txt"); }
    QString read(const QString& path) const { return QString::fromUtf8(testsupport::readFile(path)); }

    QTemporaryDir dir;
    app::Session s;
};

TEST_F(PointerFiles, AGivenTextTouchesNoPointerFile)
{
    testsupport::writeFile(previous(), "/datos/Temp/Temporal1.txt");
    testsupport::writeFile(kept(), "Textos\\otro.txt");
    EXPECT_EQ(evaluations::exerciseTextName(s, "Textos\\faro.txt"), "Textos\\faro.txt");
    EXPECT_EQ(read(previous()), "/datos/Temp/Temporal1.txt");
    EXPECT_EQ(read(kept()), "Textos\\otro.txt");
}

TEST_F(PointerFiles, ThePreviousPointerIsKeptForTheNextAttempts)
{
    // An older kept pointer must lose to the previous one and be overwritten by it. The previous
    // file then goes away, so the second call can find the text only through the kept file.
    testsupport::writeFile(kept(), "Textos\\viejo.txt");
    testsupport::writeFile(previous(), "/datos/Temp/Temporal1.txt");
    EXPECT_EQ(evaluations::exerciseTextName(s, "  "), "/datos/Temp/Temporal1.txt");
    EXPECT_FALSE(QFile::exists(previous()));
    EXPECT_EQ(read(kept()), "/datos/Temp/Temporal1.txt");
    // The next attempt right after it.
    EXPECT_EQ(evaluations::exerciseTextName(s, {}), "/datos/Temp/Temporal1.txt");
    EXPECT_TRUE(QFile::exists(kept()));
}

TEST_F(PointerFiles, WithoutEitherThereIsNoText)
{
    EXPECT_EQ(evaluations::exerciseTextName(s, {}), std::nullopt);
}

TEST(PhraseFiles, BothFilesAreReadThroughTheResolverAndAFileWithoutPhrasesIsNamed)
{
    QTemporaryDir install, data;
    testsupport::writeFile(install.filePath("Textos/Faro.txt"), "El faro blanco.\r\nLa isla.");
    testsupport::writeFile(install.filePath("Textos/otras.txt"), "Una\r\nDos\r\nTres\r\nCuatro");
    testsupport::writeFile(install.filePath("Textos/vacio.txt"), "\r\n");
    const os::PathResolver paths(install.path(), data.path());
    common::Random random;
    evaluations::PhrasePools pools;

    // The name differs from the written Textos/Faro.txt in letter case and separator and must
    // still be found.
    const evaluations::FileBlock b
        = evaluations::blockFromFiles(paths, "TEXTOS\\faro.txt", "Textos\\otras.txt", 30, pools, random);
    EXPECT_EQ(b.notice, "");
    // nAzar counts the buttons from 1, captions from 0. Either phrase of the text may be drawn, so
    // both beginnings are accepted.
    EXPECT_TRUE(b.block.captions[size_t(b.block.nAzar - 1)].startsWith("El faro")
                || b.block.captions[size_t(b.block.nAzar - 1)].startsWith("La isla"));

    struct Case {
        const char *text, *others, *notice;
    };
    // A missing file, a file with nothing but a line break and a path that leaves the installation
    // folder each have their own notice, which names the path as the caller wrote it.
    const Case cases[] = {
        {"Textos\\faro.txt", "Textos\\falta.txt", "No se encontró el archivo «Textos\\falta.txt»."},
        {"Textos\\vacio.txt", "Textos\\otras.txt", "El archivo «Textos\\vacio.txt» no tiene frases que mostrar."},
        {"..\\fuera.txt", "Textos\\otras.txt", "No se puede usar la ruta «..\\fuera.txt»: sale de la carpeta de la instalación."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluations::blockFromFiles(paths, c.text, c.others, 30, pools, random).notice, c.notice);
}

} // namespace
