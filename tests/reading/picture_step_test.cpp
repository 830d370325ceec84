// The picture step as a student uses it, on a fixture course.
#include "reading_fixture.h"

#include "course/message_boxes.h"
#include "platform/ui/geometry.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "reading/picture_step.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

namespace {

using readingtest::control;
using readingtest::Student;
using testsupport::pictureNumbered;
using ui::Box;

const QString kStep = QStringLiteral("oDlgMuestraToca");
// Must equal the colour that Readings::SetUp fills lago.bmp with, since the pixels are compared
// exactly.
const QColor kLake(40, 120, 200); // the fixture's picture, 200 x 150

// Calls reading::MuestraToca directly, with a course window open to supply its WindowState. st_
// points into window_, so it is valid only while window_ lives.
class PictureStep : public readingtest::Readings {
protected:
    void SetUp() override
    {
        Readings::SetUp();
        enter(ana_, course_);
        window_ = openReadings();
        st_ = &window_->state();
        // Sound calls arrive here as text, so a test can compare their order as well as their
        // names.
        p().sound.recorder = [this](const QString& call) { sounds << call; };
    }
    // Runs MuestraToca on exercise 1 as its step would while the student
    // takes the steps; its value.
    bool run(const QString& wave, const std::function<void(Student&)>& steps, bool summary = false)
    {
        setExercise(course_, 1, "lResumen", summary);
        p().tables.ejercici().goTop();
        p().session.aVariables[9] = 1;
        // A file left by an earlier run in the same test would be taken for this run's result.
        QFile::remove(workFile(kResult));
        // The steps are queued before the call because MuestraToca returns only after its window
        // has ended; the student's timers fire inside that window's event loop. done() afterwards
        // shows that no step was left waiting.
        Student ana;
        steps(ana);
        // SetUp writes the file as Imagenes/lago.bmp, so the capitals and the backslash also check
        // that the name is matched regardless of case and separator.
        const bool value = reading::MuestraToca(p(), *st_, "Imagenes\\LAGO.bmp", wave, 200, 150);
        EXPECT_TRUE(ana.done());
        return value;
    }
    // A missing file gives nullopt and an empty one an empty array, so "nothing written" stays
    // distinct from "written but empty".
    std::optional<QByteArray> result()
    {
        if (!QFile::exists(workFile(kResult)))
            return std::nullopt;
        return readWorkFile(kResult);
    }
    void click(QWidget* step, const char* name) { testsupport::clickAsUser(control(step, name)); }

    const QString kResult = QStringLiteral("R000010000100001.txt");
    std::unique_ptr<course::CourseWindow> window_;
    course::WindowState* st_ = nullptr;
    QStringList sounds;
};

TEST_F(PictureStep, ThePictureStandsCentredWithItsButtonsFor1024x768)
{
    ASSERT_EQ(ui::desktopSize(), QSize(1024, 768));
    const double w = 1024, h = 768;
    for (const bool withSound : { true, false }) {
        run(withSound ? QStringLiteral("Sonidos\\lago.wav") : QString(), [&](Student& ana) {
            ana.inFront(kStep, [&](QWidget* step) {
                EXPECT_EQ(ui::placedBox(step), (Box { 0, 0, w, h }));
                EXPECT_EQ(step->windowTitle(), QString::fromUtf8("Comprensión: El agua: Resumir"));
                EXPECT_EQ(st_->oDlgPanel.data(), step);
                EXPECT_TRUE(st_->lDlgPanel);
                // Boxes count y upwards from the lower edge: h - 115 = 653 puts this band near the
                // top of the screen, and the one at 94 near the bottom.
                EXPECT_EQ(ui::placedBox(pictureNumbered(step, 1005)), (Box { 0, h - 115, w, 30 }));
                EXPECT_EQ(ui::placedBox(pictureNumbered(step, 1006)), (Box { 0, 94, w, 30 }));
                EXPECT_EQ(ui::placedBox(pictureNumbered(step, 14)), (Box { (w - 436) / 2, h - 89, 436, 47 }));
                // The 70-wide buttons stand 80 apart, at x = 774 (sound), 854 and 934, which
                // leaves gaps of 10.
                EXPECT_EQ(ui::placedBox(control(step, "continuar")), (Box { w - 170, 32, 70, 70 }));
                EXPECT_EQ(ui::placedBox(control(step, "salir")), (Box { w - 90, 32, 70, 70 }));
                QWidget* sound = pictureNumbered(step, 1371);
                EXPECT_EQ(sound != nullptr, withSound);
                if (sound) {
                    EXPECT_EQ(ui::placedBox(sound), (Box { w - 250, 32, 70, 70 }));
                }
                // The picture at its own size, its lower-left corner at ((W - w) / 2, (H - h) / 2)
                // of the drawing area (inside the window's frame).
                const QImage shown = step->grab().toImage();
                // Pixels count downwards, so the corner is turned over with the height of the
                // grabbed image, not with h, which also includes the frame.
                const QPoint lowerLeft
                    = ui::toQt({ (w - 200) / 2, (h - 150) / 2, 0, 0 }, shown.height()).topLeft().toPoint();
                // Two points just inside opposite corners of the 200 x 150 picture must be blue,
                // and two just outside its left and lower edges must not: together they fix both
                // its place and its size.
                EXPECT_EQ(shown.pixelColor(lowerLeft + QPoint(1, -2)), kLake);
                EXPECT_EQ(shown.pixelColor(lowerLeft + QPoint(198, -149)), kLake);
                EXPECT_NE(shown.pixelColor(lowerLeft + QPoint(-2, -2)), kLake);
                EXPECT_NE(shown.pixelColor(lowerLeft + QPoint(1, 2)), kLake);
                if (withSound)
                    testsupport::saveScreenshot(step, "picture-step-1024x768");
                click(step, "salir");
            });
        });
    }
}

TEST_F(PictureStep, TheSoundButtonStartsAndStopsByTurnsAndContinueGivesTheFullScore)
{
    const bool value = run(QStringLiteral("Sonidos\\lago.wav"), [&](Student& ana) {
        ana.inFront(kStep, [&](QWidget* step) {
            // Three clicks start, stop and start again, so the sound is still playing when
            // "continuar" is clicked; the fourth recorded call shows that leaving the step stops
            // it.
            for (int i = 0; i < 3; ++i)
                click(step, "sonido");
            EXPECT_TRUE(control(step, "sonido")->isEnabled());
            click(step, "continuar");
        });
    });
    EXPECT_TRUE(value);
    EXPECT_EQ(sounds,
        (QStringList { "PlayWaveFile Sonidos\\lago.wav", "StopSound", "PlayWaveFile Sonidos\\lago.wav", "StopSound" }));
    EXPECT_EQ(result(), QByteArray("100.00;0.00;palabras"));
    EXPECT_TRUE(st_->lListo) << "no summary window after it";
    EXPECT_FALSE(st_->lDlgPanel);
}

// The return value does not tell whether a result was written: exit gives false and the close box
// true, yet neither leaves a file.
TEST_F(PictureStep, ExitAndTheCloseBoxLeaveNoResult)
{
    sounds.clear();
    EXPECT_FALSE(run(QStringLiteral("Sonidos\\lago.wav"), [&](Student& ana) {
        ana.inFront(kStep, [&](QWidget* step) {
            click(step, "sonido");
            click(step, "salir");
        });
    }));
    EXPECT_EQ(sounds, (QStringList { "PlayWaveFile Sonidos\\lago.wav", "StopSound" }));
    EXPECT_FALSE(result());
    EXPECT_TRUE(st_->lListo);

    EXPECT_TRUE(run(QString(), [&](Student& ana) { ana.inFront(kStep, [](QWidget* step) { step->close(); }); }));
    EXPECT_FALSE(result());
}

// The steps follow the windows: picture, summary, picture again after the consult, summary with
// the draft, then "Sí" to the question that abandoning asks. The step still returns true, although
// no result exists.
TEST_F(PictureStep, WithASummaryContinueOpensTheSummaryWindowOverThePicture)
{
    bool consulted = false;
    const bool value = run(QString(),
        [&](Student& ana) {
            ana.inFront(kStep, [&](QWidget* step) { click(step, "continuar"); })
                .inFront("oDlgV2", [&](QWidget* v2) {
                    EXPECT_EQ(v2->parentWidget(), st_->oDlgPanel.data()) << "in front of the picture";
                    readingtest::typeLines(readingtest::editorOf(v2), { "El lago" });
                    testsupport::clickAsUser(control(v2, "oStatConsulta"));
                })
                .inFront(kStep, [&](QWidget* step) {
                    consulted = true;
                    click(step, "continuar");
                })
                .inFront("oDlgV2", [&](QWidget* v2) {
                    EXPECT_EQ(readingtest::editorOf(v2)->toPlainText(), "El lago") << "the draft comes back";
                    testsupport::clickAsUser(control(v2, "abandonar"));
                })
                .answer(true);
        },
        true);
    EXPECT_TRUE(value);
    EXPECT_TRUE(consulted);
    EXPECT_FALSE(result()) << "abandoned: the summary writes nothing";
    EXPECT_TRUE(st_->lListo);
}

TEST_F(PictureStep, APictureThatCannotBeShownLeavesAPlaceholderAndAWrongSizeMovesItUnscaled)
{
    const QSize desk(1024, 768);
    const auto drawn = [&](const QString& file, double width, double height) {
        ui::PresentationSpace ps(desk);
        EXPECT_TRUE(reading::MT(p(), ps, file, width, height, desk));
        return ps.image();
    };
    // Told 100 x 50: placed for that size, drawn at 200 x 150.
    const QImage moved = drawn("Imagenes\\lago.bmp", 100, 50);
    // With 100 x 50 the corner is at x = 462 and 359 up, which is pixel row 768 - 359 = 409. The
    // picture then covers columns 462 to 661, so 462 + 198 is still blue and 462 + 201 is not.
    const QPoint lowerLeft = ui::toQt({ (1024 - 100) / 2.0, (768 - 50) / 2.0, 0, 0 }, 768).topLeft().toPoint();
    EXPECT_EQ(moved.pixelColor(lowerLeft + QPoint(1, -2)), kLake);
    EXPECT_EQ(moved.pixelColor(lowerLeft + QPoint(198, -149)), kLake);
    EXPECT_NE(moved.pixelColor(lowerLeft + QPoint(201, -2)), kLake);

    const QColor placeholder(0xe0, 0xe0, 0xe0);
    // A file that does not exist, a path that climbs two folders up and a name without an image
    // extension end alike: MT returns true and draws the placeholder.
    for (const char* file : { "Imagenes\\no_existe.bmp", "..\\..\\fuera.bmp", "Textos" }) {
        const QImage missing = drawn(QString::fromUtf8(file), 200, 150);
        const QPoint at = ui::toQt({ (1024 - 200) / 2.0, (768 - 150) / 2.0, 0, 0 }, 768).topLeft().toPoint();
        EXPECT_EQ(missing.pixelColor(at + QPoint(5, -5)), placeholder) << file;
    }
    const QImage noSize = drawn("Imagenes\\no_existe.bmp", 0, 0);
    // Without a size both halves are zero, so the corner is the centre of the desktop, (512, 384),
    // and the point looked at is (517, 379).
    EXPECT_EQ(noSize.pixelColor(512 + 5, 384 - 5), placeholder) << "320 x 240 from the centre";
}

} // namespace
