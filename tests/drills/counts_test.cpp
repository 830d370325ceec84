// The word count, the tick's texts and the speed test's figures and layout:
// what needs no window.
#include "app/session.h"
#include "drills/last_score.h"
#include "drills/speed_test.h"
#include "drills/tick.h"
#include "drills/word_count.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(WordCount, CountsBlanksAfterTheSignsGoAndLineEndsBecomeBlanks)
{
    const struct {
        const char* text;
        int words;
    } cases[] = {
        { "", 1 },
        { ".,:;-_{}[]*+¡!¿?'=()/&%$#º\\|@ª·<>\"", 1 }, // the 34 signs alone
        { "uno dos\r\n", 3 }, // a trailing line end counts one more
        { " uno", 2 }, // and so does a leading blank
        { "a - b", 2 }, // a dash standing alone goes with one of its blanks
        { "bien-estar y mal-estar", 3 }, // joined words stay one
        { "a\nb", 1 }, // a lone line feed joins
        { "a\rb", 1 },
        { "a\tb", 1 },
        { "¿Qué? ¡Sí!", 2 },
        { "a ú b", 3 }, // an accented letter is no sign
        { "a ¿ b", 2 },
        { "uno,  dos.\r\n\r\ntres", 3 }, // runs of blanks are one
    };
    for (const auto& c : cases)
        EXPECT_EQ(drills::countWords(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(WordCount, ReadsTheFileAsTheInstallationsTextsAreRead)
{
    QTemporaryDir dir;
    const QString utf8 = dir.filePath("utf8.txt"), latin = dir.filePath("cp1252.txt");
    // "a ú b ¿ c": in UTF-8, and in Windows-1252 (ú is 0xFA, ¿ 0xBF).
    testsupport::writeFile(utf8, QString::fromUtf8("a ú b ¿ c").toUtf8());
    testsupport::writeFile(latin, QByteArray("a \xFA b \xBF c"));
    EXPECT_EQ(drills::CUENTAPAL(utf8), 4);
    EXPECT_EQ(drills::CUENTAPAL(latin), 4);
    EXPECT_EQ(drills::CUENTAPAL(dir.filePath("no-existe.txt")), 1);
}

TEST(Tick, ShowsMinutesAndSeconds)
{
    EXPECT_EQ(drills::kTimeFieldAtStart, "Tiempo transcurrido (mm:ss): 0:00");
    const struct {
        double seconds;
        const char* text;
    } cases[] = { { 5, "0:05" }, { 59, "0:59" }, { 60, "1:00" }, { 65, "1:05" }, { 600, "10:00" } };
    for (const auto& c : cases)
        EXPECT_EQ(drills::tickText(c.seconds), QString("Tiempo transcurrido: %1 (mm:ss)").arg(c.text));
}

TEST(SpeedTest, SpeedScoreAndTheirTexts)
{
    // 300 words in 65 seconds.
    const double speed = drills::readingSpeed(300, 65);
    EXPECT_EQ(drills::speedText(speed), "Tu velocidad de lectura es: 277 P.P.M.");
    EXPECT_EQ(drills::speedResultLine(drills::speedScore(speed, 400), speed), "69.23;277;P.P.M.");
    EXPECT_EQ(drills::speedResultLine(drills::speedScore(speed, 250), speed), "100.00;277;P.P.M.");
    // Done before the first second.
    EXPECT_EQ(drills::readingSpeed(300, 0), 0);
    EXPECT_EQ(drills::speedResultLine(drills::speedScore(0, 250), 0), "0.00;0;P.P.M.");
    // Five places at most.
    EXPECT_EQ(drills::speedFigure(99999.4), "99999");
    EXPECT_EQ(drills::speedFigure(99999.5), "99999");
    EXPECT_EQ(drills::speedFigure(600000), "99999");
    EXPECT_EQ(drills::speedFigure(276.5), "277");

    EXPECT_EQ(drills::wordCountText(300), "El archivo contiene 300 palabras.");
    EXPECT_EQ(drills::wordCountText(9999), "El archivo contiene 9999 palabras.");
    EXPECT_EQ(drills::wordCountText(10000), "El archivo contiene **** palabras.");
    // The speed takes the true count.
    EXPECT_EQ(drills::speedFigure(drills::readingSpeed(10000, 600)), "1000");
}

TEST(SpeedTest, LayoutAt800And1024)
{
    const drills::SpeedTestLayout a = drills::speedTestLayout(800, 600);
    EXPECT_DOUBLE_EQ(a.L1, 204.6875);
    EXPECT_DOUBLE_EQ(a.L2, 171.09375);
    EXPECT_EQ(a.E, 12);
    EXPECT_EQ(a.P1, 8);
    EXPECT_DOUBLE_EQ(a.P2, 224.6875);
    EXPECT_DOUBLE_EQ(a.P4, 578.875);
    EXPECT_EQ(a.B, 102);
    EXPECT_EQ(a.instruction, (ui::Box { 11, 35, 500, 65 })) << "exactly 800 pixels wide";
    EXPECT_EQ(a.showText, (ui::Box { 8, 7, 102, 24 }));
    EXPECT_EQ(a.doneReading, (ui::Box { 110, 7, 102, 24 }));
    EXPECT_EQ(a.words, (ui::Box { 224.6875, 7, 342.1875, 24 }));
    EXPECT_EQ(a.time, (ui::Box { 578.875, 7, 204.6875, 24 }));

    const drills::SpeedTestLayout b = drills::speedTestLayout(1024, 768);
    EXPECT_EQ(b.E, 15);
    EXPECT_EQ(b.P1, 11);
    EXPECT_EQ(b.P2, 288);
    EXPECT_EQ(b.P4, 741);
    EXPECT_EQ(b.B, 131);
    EXPECT_EQ(b.topBand, (ui::Box { 0, 640, 1024, 30 }));
    EXPECT_EQ(b.bottomBand, (ui::Box { 0, 94, 1024, 30 }));
    EXPECT_EQ(b.instruction, (ui::Box { 262, 35, 500, 65 }));
    EXPECT_EQ(b.title, (ui::Box { 294, 679, 436, 47 }));
    EXPECT_EQ(b.text, (ui::Box { 0, 116, 1016, 499 }));
    EXPECT_EQ(b.exit, (ui::Box { 934, 32, 70, 70 }));
    EXPECT_EQ(b.bar, (ui::Box { 0, 615, 1016, 38 }));
    EXPECT_EQ(b.time, (ui::Box { 741, 7, 262, 24 }));
}

TEST(LastScore, NamedByStudentAndCourse)
{
    app::Session s;
    s.cDirectorioTemporal = "/tmp/trabajo";
    s.aVariables[3] = 12;
    s.aVariables[6] = 3;
    s.aVariables[9] = 45;
    EXPECT_EQ(drills::lastScorePath(s), QDir("/tmp/trabajo").filePath("VE0001200003.txt"));
}

} // namespace
