// The drill's font and colour choices on their own: the colour steps, the
// two settings files' lines, the width check with made-up metrics, and the
// two dialogs over a stand-in drill panel.
#include "course/course_fixture.h"
#include "drills/colour_dialog.h"
#include "drills/font_choice.h"
#include "drills/functions.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

using drills::ColourRole;
using drills::EngineState;

// The three colour numbers of a screen in the order of the settings file: background, letters,
// highlight. The defaulted comparison lets one EXPECT_EQ check all three, so a press that also
// moved another role's number would show.
struct Numbers {
    int f, l, r;
    bool operator==(const Numbers&) const = default;
};

Numbers numbers(const EngineState::Screen& s)
{
    return { s.nColorFC, s.nColorLC, s.nColorRC };
}

// A press raises the role's number by one, wraps from 6 to 1 and passes over the numbers the other
// two roles hold. Letters at 5, with 1 and 4 taken, go to 6, then to 2 because 1 is taken, to 3,
// to 5 because 4 is taken, and to 6 again.
TEST(ColourSteps, EachPressSkipsTheOtherRolesColours)
{
    struct Case {
        Numbers from;
        ColourRole role;
        std::vector<int> steps;
    };
    const Case cases[] = {
        { { 1, 5, 4 }, ColourRole::Letters, { 6, 2, 3, 5, 6 } },
        { { 1, 5, 4 }, ColourRole::Highlight, { 6, 2, 3, 4, 6 } },
        { { 1, 5, 4 }, ColourRole::Background, { 2, 3, 6, 1 } },
        { { 1, 1, 1 }, ColourRole::Letters, { 2, 3 } },
    };
    for (const Case& c : cases) {
        // Each case starts from its own screen, because cycleColour changes the state in place:
        // the steps of one case build on one another, but must not run on into the next case.
        EngineState::Screen s;
        s.nColorFC = c.from.f;
        s.nColorLC = c.from.l;
        s.nColorRC = c.from.r;
        for (int expected : c.steps) {
            drills::cycleColour(s, c.role);
            const int got = c.role == ColourRole::Letters ? s.nColorLC
                : c.role == ColourRole::Highlight         ? s.nColorRC
                                                          : s.nColorFC;
            EXPECT_EQ(got, expected);
        }
    }
    // With three equal numbers the press moves the letters from 1 to 2 and leaves the highlight at
    // 1, although it still equals the background. The file text sets the three digits side by side
    // with no separator, so 1, 2, 1 becomes "121".
    EngineState::Screen s;
    s.nColorFC = s.nColorLC = s.nColorRC = 1;
    drills::cycleColour(s, ColourRole::Letters);
    EXPECT_EQ(numbers(s), (Numbers { 1, 2, 1 })) << "the highlight waits for its own button";
    EXPECT_EQ(drills::colourFileText(s), "121");
    // An untouched screen has background 1, letters 5 and highlight 4. The expected files and
    // picture numbers of the colour dialog tests below all start from these.
    EXPECT_EQ(drills::colourFileText(EngineState::Screen {}), "154");
}

// The line holds the family, the size in points, then bold, italic, strikeout and underline as .T.
// or .F. The size is padded to two places, so 8 gets a leading space, while 120 takes the three
// places it needs.
TEST(FontFile, TheLineOfTheFontVariables)
{
    EngineState::Screen s;
    EXPECT_EQ(drills::fontFileText(s), "Courier New,12,.T.,.F.,.F.,.F.");
    s.cFNMemo = "Liberation Sans";
    s.nNPSMemo = 8;
    s.lBMemo = false;
    s.lIMemo = s.lUMemo = true;
    EXPECT_EQ(drills::fontFileText(s), "Liberation Sans, 8,.F.,.T.,.F.,.T.");
    s.nNPSMemo = 120;
    s.lSMemo = true;
    EXPECT_EQ(drills::fontFileText(s), "Liberation Sans,120,.F.,.T.,.T.,.T.") << "every digit of a big size";
    // drillFont turns points into pixels at 4 to 3, so 120 points give 160 pixels. The pixel sizes
    // expected further down follow the same rule, rounded to the nearest whole pixel.
    const QFont f = drills::drillFont(s);
    EXPECT_EQ(f.pixelSize(), 160);
    EXPECT_TRUE(f.italic() && f.strikeOut() && f.underline());
    EXPECT_FALSE(f.bold());
}

// A drill panel that stands in for the drill window's: its state, its size
// and a folder for the settings files.
class Settings : public ::testing::Test {
protected:
    // One window plays both the drill's dialog and its drawing panel, and the state points at it
    // and at its ps(), so the panel must stay for as long as a test uses the state. If the window
    // is not exposed in time the assertion is fatal, and the test body is not run.
    void SetUp() override
    {
        // A flash time of 0 stops text cursors from blinking, so what the windows show does not
        // depend on the moment it is looked at.
        QApplication::setCursorFlashTime(0);
        ui::WindowStyle style;
        style.titleBar = false;
        panel = std::make_unique<ui::Window>(nullptr, ui::Box { 8, 124, 1008, 537 }, "Serie", style);
        panel->setObjectName("oDlgE1");
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        st.screen.oDlgE1 = panel.get();
        st.screen.oDraw1 = panel.get();
        st.screen.oPS = &panel->ps();
        st.screen.oFont1 = drills::drillFont(st.screen);
        st.screen.oPS->setFont(st.screen.oFont1);
    }

    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // A missing file reads as "(none)", which keeps a file that was not written apart from one
    // written empty.
    QString read(const QString& path) const
    {
        return QFile::exists(path) ? QString::fromUtf8(testsupport::readFile(path)) : QString("(none)");
    }

    QTemporaryDir dir;
    EngineState st;
    // The same width and height as the panel's box. The font tests overwrite it to narrow the room
    // for a block, without resizing the panel itself.
    QSize aSize { 1008, 537 };
    std::unique_ptr<ui::Window> panel;
    int pauses = 0;
};

// The font dialog as a script: each pass gives the next font, none for a
// cancel, and keeps what it was preset with; every letter is 10 pixels wide.
class FontChoice : public Settings {
protected:
    // Fills the script and returns hooks that record into the fixture. Every call of choose takes
    // the first answer off the script, so a test must give one for each time the dialog comes up,
    // the pass after a refusal included: front() needs a vector that is not empty.
    drills::FontChoiceHooks hooks(std::vector<std::optional<QFont>> answers)
    {
        script = std::move(answers);
        drills::FontChoiceHooks h;
        h.choose = [this](const QFont& preset, bool fixed) {
            presets.push_back(preset);
            fixedPitch.push_back(fixed);
            std::optional<QFont> next = script.front();
            script.erase(script.begin());
            return next;
        };
        // Made-up widths keep the limit exact on any machine: 30 letters give 300 pixels, or 30 *
        // (10 + 1/30) = 301 in the size of `wide`. The pixel size alone decides, so 30 points (40
        // pixels) of any family count as too wide when the room is 300.
        h.measure = [this](const QFont& f, const QString& text) {
            return text.size() * (f.pixelSize() == wide.pixelSize() ? 10 + 1.0 / 30 : 10.0);
        };
        h.refuse = [this] { ++refusals; };
        h.pause = [this] { ++pauses; };
        return h;
    }
    bool choose(std::vector<std::optional<QFont>> answers, const QString& kind = "SERIES")
    {
        return drills::Abrefuente99(st, kind, aSize, file("FONT0001200003.txt"), hooks(std::move(answers)));
    }
    // Sized in points, as the font dialog answers. The tests then find the points in the file and
    // in nNPSMemo, and the converted pixels on the panel.
    static QFont dialogFont(const QString& family, int points, bool bold = false)
    {
        QFont f(family, points);
        f.setBold(bold);
        return f;
    }

    std::vector<std::optional<QFont>> script;
    std::vector<QFont> presets;
    std::vector<bool> fixedPitch;
    int refusals = 0;
    // A font whose block of 30 letters needs 301 pixels.
    QFont wide = drills::drillFont([] {
        EngineState::Screen s;
        s.nNPSMemo = 30;
        return s;
    }());
};

TEST_F(FontChoice, ABlockAsWideAsTheRoomFitsAndOnePixelMoreIsRefused)
{
    // 30 letters of 10 pixels: 300, the room when the panel is 330 wide.
    aSize = QSize(330, 400);
    // The first font measures 301 against a room of 300 and is refused; the second measures
    // exactly 300 and is taken. The file therefore holds the second one.
    EXPECT_TRUE(choose({ dialogFont("Liberation Sans", 30), dialogFont("Liberation Serif", 14, true) }));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(read(file("FONT0001200003.txt")), "Liberation Serif,14,.T.,.F.,.F.,.F.");
    EXPECT_EQ(st.screen.oPS->font(), drills::drillFont(st.screen));
    EXPECT_EQ(st.screen.oPS->font().pixelSize(), 19);
    // The room is 330 - 10 - 20 = 300. A block of that very width fits, so the comparison must let
    // equality through.
    EXPECT_TRUE(drills::blockFits(300, 330, 10, 20));
    EXPECT_FALSE(drills::blockFits(301, 330, 10, 20));
    EXPECT_EQ(drills::widestBlock(3), "www");
}

TEST_F(FontChoice, ARefusedFontChangesNothingAndTheDialogComesBackWithIt)
{
    aSize = QSize(330, 400);
    const QFont refused = dialogFont("Liberation Sans", 30);
    choose({ refused, dialogFont("Liberation Sans", 9) });
    EXPECT_EQ(refusals, 1);
    // Fatal, because the lines below index both entries and would read past the end if the dialog
    // had come up just once.
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].pointSize(), 12) << "preset with the drill font";
    EXPECT_EQ(presets[0].family(), "Liberation Mono") << "Courier New as the dialog lists it";
    EXPECT_TRUE(presets[0].bold());
    EXPECT_EQ(presets[1].family(), "Liberation Sans");
    EXPECT_EQ(presets[1].pointSize(), 30) << "the refused font";
    EXPECT_EQ(read(file("FONT0001200003.txt")), "Liberation Sans, 9,.F.,.F.,.F.,.F.");
    EXPECT_EQ(st.screen.nNPSMemo, 9);

    // Refused and then cancelled: the variables, the file and the panel keep
    // the font last chosen.
    refusals = 0;
    // This choice runs on the state the first one left, so 9 points is now the font to keep. The
    // script is filled afresh by the call, while presets goes on growing.
    choose({ refused, std::nullopt });
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(read(file("FONT0001200003.txt")), "Liberation Sans, 9,.F.,.F.,.F.,.F.");
    EXPECT_EQ(st.screen.cFNMemo, "Liberation Sans");
    EXPECT_EQ(st.screen.nNPSMemo, 9);
    EXPECT_EQ(st.screen.oPS->font(), drills::drillFont(st.screen));
    EXPECT_EQ(st.screen.oPS->font().pixelSize(), 12);
}

TEST_F(FontChoice, ACancelKeepsTheOpeningFontWritesNothingAndEndsEvenWhenThatFontIsTooWide)
{
    // The room is 100 - 10 - 20 = 70 and a block needs 300. A cancel must still end the choice
    // without a refusal: if the width check also held for the font in use, the dialog would come
    // back after each cancel.
    aSize = QSize(100, 400); // not even the opening font fits
    const EngineState::Screen before = st.screen;
    EXPECT_TRUE(choose({ std::nullopt }));
    EXPECT_EQ(read(file("FONT0001200003.txt")), "(none)");
    EXPECT_EQ(st.screen.cFNMemo, before.cFNMemo);
    EXPECT_EQ(st.screen.nNPSMemo, before.nNPSMemo);
    EXPECT_EQ(st.screen.oPS->font(), st.screen.oFont1);
    EXPECT_EQ(refusals, 0);
}

TEST_F(FontChoice, TheDialogPausesARunUnderWayOnceAndOffersFixedPitchToKindOneOnly)
{
    // lTerminar set with lDetener clear is a run under way. The first answer is too wide, so the
    // dialog comes up twice, and the pause must still be asked for once.
    st.flow.lTerminar = true;
    aSize = QSize(330, 400);
    // The pause hook pauses, as the stop button does.
    drills::FontChoiceHooks h = hooks({ dialogFont("Liberation Sans", 30), std::nullopt });
    h.pause = [this] {
        ++pauses;
        st.flow.lDetener = true;
    };
    drills::Abrefuente99(st, "1", aSize, file("FONT0001200003.txt"), h);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(fixedPitch, (std::vector<bool> { true, true }));

    // Two more choices share one counter: the first finds the run paused already, the second finds
    // no run at all. Neither may pause, so the sum stays 0, and neither kind asks for fixed pitch.
    fixedPitch.clear();
    pauses = 0;
    st.flow.lDetener = true; // paused already
    choose({ std::nullopt }, "TEXTOS");
    st.flow.lTerminar = st.flow.lDetener = false; // idle
    choose({ std::nullopt }, "SERIES");
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(fixedPitch, (std::vector<bool> { false, false }));
}

TEST_F(FontChoice, AFileThatCannotBeWrittenIsToldAndTheChoiceHolds)
{
    // The folder is not created inside the temporary one, so the file cannot be opened for
    // writing.
    const QString blocked = file("sin-carpeta/FONT0001200003.txt");
    QString told;
    // Set up before the choice starts, because the notice comes up and has to be closed while
    // Abrefuente99 is still running.
    testsupport::whenShown("AVISO", [&](QWidget* notice) {
        for (QWidget* w : notice->findChildren<QWidget*>())
            if (auto* l = qobject_cast<QLabel*>(w))
                told += l->text() + "\n";
        notice->close();
    });
    drills::Abrefuente99(st, "SERIES", aSize, blocked, hooks({ dialogFont("Liberation Sans", 10) }));
    EXPECT_TRUE(told.contains(blocked)) << told.toStdString();
    EXPECT_EQ(st.screen.cFNMemo, "Liberation Sans");
    EXPECT_EQ(st.screen.oPS->font().pixelSize(), 13);
}

TEST_F(FontChoice, QtsFontDialogOwnedByThePanelPresetAndAnswered)
{
    // In Spanish, as the program runs: the style names are then translated.
    QTranslator spanish;
    // Where Qt's Spanish texts are not installed, load returns false and the test goes on with the
    // untranslated style names.
    if (spanish.load(
            QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&spanish);
    QFont bold("Liberation Mono", 12);
    bold.setBold(true);
    const drills::FontChoiceHooks real = drills::fontChoiceOn(panel.get());
    for (const bool fixed : { true, false }) {
        const QString answer = fixed ? "DejaVu Sans Mono" : "Liberation Serif";
        QFont seen;
        bool monospaced = false;
        // choose returns only once the dialog has been answered, so the answer has to be arranged
        // first. The current font is read before it is replaced; read afterwards, it would be the
        // answer and not the preset.
        testsupport::whenShown([](QWidget* w) { return qobject_cast<QFontDialog*>(w); },
            [&](QWidget* w) {
                auto* d = static_cast<QFontDialog*>(w);
                EXPECT_EQ(d->parentWidget(), panel.get());
                EXPECT_TRUE(d->isModal());
                EXPECT_TRUE(d->testOption(QFontDialog::DontUseNativeDialog));
                monospaced = d->testOption(QFontDialog::MonospacedFonts);
                seen = d->currentFont();
                d->setCurrentFont(QFont(answer, 20));
                QTest::keyClick(d, Qt::Key_Return);
            });
        const std::optional<QFont> got = real.choose(bold, fixed);
        EXPECT_EQ(monospaced, fixed);
        EXPECT_EQ(seen.family(), "Liberation Mono");
        EXPECT_EQ(seen.pointSize(), 12);
        EXPECT_TRUE(seen.bold());
        EXPECT_FALSE(seen.italic());
        ASSERT_TRUE(got);
        EXPECT_EQ(got->family(), answer);
        EXPECT_EQ(got->pointSize(), 20);
    }
    testsupport::whenShown([](QWidget* w) { return qobject_cast<QFontDialog*>(w); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(real.choose(QFont("Liberation Mono", 12), false));
    // The real measure keeps fractions of a pixel: two letters are exactly twice one letter's
    // advance, with no rounding of each letter.
    EXPECT_EQ(real.measure(drills::drillFont(EngineState::Screen {}), "ww"),
        2 * QFontMetricsF(drills::drillFont(EngineState::Screen {})).horizontalAdvance('w'));
}

// The colour dialog over the stand-in panel; `use` acts on it once it shows.
class ColourDialog : public Settings {
protected:
    // Runs Colores from opening to end with `use` in between. The pause hook sets lDetener as a
    // real pause would, and `shown` makes a test fail if the dialog did not come up, since the
    // checks inside `use` would then be skipped silently.
    void colores(const std::function<void(QWidget*)>& use)
    {
        bool shown = false;
        testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgC"; },
            [&](QWidget* dialog) {
                shown = true;
                use(dialog);
            });
        drills::ColourDialogHooks h;
        h.background = [this](const QColor& c) { backgrounds.push_back(c); };
        h.pause = [this] {
            ++pauses;
            st.flow.lDetener = true;
        };
        EXPECT_TRUE(drills::Colores(st, aSize, colourFile, h));
        EXPECT_TRUE(shown);
    }
    // The swatches count from 1: letters, highlight, background. The entries are null once the
    // dialog has gone, so this is for use inside `colores`. A swatch's picture number is its
    // colour number plus 100.
    QPushButton* swatch(int i) { return static_cast<QPushButton*>(st.screen.aCamposC[i].data()); }
    int picture(int i) { return static_cast<ui::PictureButton*>(swatch(i))->pictureNumber(); }
    // The sample area's colour at a point of the dialog's drawing area.
    static QColor at(QWidget* dialog, int x, int y)
    {
        // y counts up from the bottom while image rows count down from the top, hence the turn: in
        // an image of 240 rows, y = 60 is row 179.
        const QImage img = static_cast<ui::Window*>(dialog)->ps().image();
        return img.pixelColor(x, img.height() - 1 - y);
    }

    QString colourFile = file("COLOR0001200003.txt");
    std::vector<QColor> backgrounds;
};

TEST_F(ColourDialog, StandsOverThePanelAndEndsWithoutAPressOnTheSameColours)
{
    colores([&](QWidget* d) {
        // The dialog stands on the bottom edge of the room: 537 - 240 = 297.
        EXPECT_EQ(ui::placedBox(d), (ui::Box { 24, 297, 300, 240 }));
        EXPECT_EQ(d->parentWidget(), panel.get());
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(d->windowType(), Qt::Tool) << "not in the task list";
        EXPECT_EQ(st.screen.aCamposC.size(), 3);
        EXPECT_EQ(picture(1), 105);
        EXPECT_EQ(picture(2), 104);
        EXPECT_EQ(picture(3), 101);
        EXPECT_EQ(ui::placedBox(swatch(1)), (ui::Box { 96, 141, 43, 43 }));
        EXPECT_EQ(at(d, 160, 60), QColor(Qt::black));
        for (QPushButton* b : d->findChildren<QPushButton*>())
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << "no default button";
        testsupport::saveScreenshot(d, "colour-dialog");
        testsupport::clickAsUser(testsupport::buttonNamed(d, "Aceptar"));
    });
    // Ending without a press still writes the file and reports the background once, so both must
    // hold the unchanged colours.
    EXPECT_EQ(read(colourFile), "154");
    EXPECT_EQ(backgrounds, (std::vector<QColor> { Qt::black }));
    EXPECT_EQ(st.screen.nColorF, QColor(Qt::black));
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(st.screen.aCamposC[1].isNull()) << "the dialog has gone";
}

TEST_F(ColourDialog, SwatchesStepTheirRolesAndRestaurarGoesBackToTheWindowsOpeningColours)
{
    colores([&](QWidget* d) {
        testsupport::clickAsUser(swatch(1)); // letters 5 -> 6
        testsupport::clickAsUser(swatch(3)); // background 1 -> 2
        testsupport::clickAsUser(swatch(3)); // -> 3
        EXPECT_EQ(picture(1), 106);
        EXPECT_EQ(picture(3), 103);
        EXPECT_EQ(at(d, 160, 60), QColor(Qt::red));
        d->close();
    });
    // Background 3, letters 6, highlight 4. Closing the dialog saves the choice just as "Aceptar"
    // does; there is no way out that drops it.
    EXPECT_EQ(read(colourFile), "364");
    EXPECT_EQ(st.screen.nColorF, QColor(Qt::red));
    EXPECT_EQ(st.screen.nColorL, QColor(192, 192, 192));
    EXPECT_EQ(st.screen.nColorR, QColor(Qt::yellow));

    colores([&](QWidget* d) {
        EXPECT_EQ(picture(3), 103) << "the second dialog opens on the colours chosen";
        // This dialog opened on 3, 6, 4, yet the button goes back to 1, 5, 4, the colours from
        // before the first dialog.
        testsupport::clickAsUser(testsupport::buttonNamed(d, "Restaurar"));
        EXPECT_EQ(picture(1), 105);
        EXPECT_EQ(picture(2), 104);
        EXPECT_EQ(picture(3), 101);
        EXPECT_EQ(at(d, 160, 60), QColor(Qt::black));
        testsupport::clickAsUser(testsupport::buttonNamed(d, "Aceptar"));
    });
    EXPECT_EQ(read(colourFile), "154");
}

TEST_F(ColourDialog, APressOutsideEndsItBeforeItReachesItsTargetAndFocusLossEndsItToo)
{
    QColor seen;
    bool dialogGone = false;
    auto* target = new QPushButton("Comenzar", panel.get());
    target->setGeometry(10, 10, 100, 24);
    target->show();
    // The handler notes what is true at the moment of the press. The new background must be in the
    // state and the dialog gone by then, or a drill started by this button would draw in the old
    // colours.
    QObject::connect(target, &QPushButton::pressed, [&] {
        seen = st.screen.nColorF;
        dialogGone = !testsupport::findWindow([](QWidget* w) { return w->objectName() == "oDlgC"; });
    });
    colores([&](QWidget*) {
        testsupport::clickAsUser(swatch(3)); // background 2
        testsupport::clickAsUser(target);
    });
    EXPECT_EQ(seen, QColor(Qt::blue));
    EXPECT_TRUE(dialogGone);
    EXPECT_EQ(read(colourFile), "254");

    // A second top-level window takes the focus away. Nothing in `use` closes the dialog this
    // time, so `colores` returns because the loss of focus ended it.
    auto other = std::make_unique<QWidget>();
    colores([&](QWidget* d) {
        // The colours carry on from 2, 5, 4: the highlight passes over 5, held by the letters, and
        // lands on 6, which gives "256".
        testsupport::clickAsUser(swatch(2)); // highlight 4 -> 6
        EXPECT_TRUE(d->isActiveWindow());
        other->show();
        other->activateWindow();
    });
    EXPECT_EQ(read(colourFile), "256");
}

TEST_F(ColourDialog, ItsEndPausesARunUnderWayOnly)
{
    struct Case {
        bool lTerminar, lDetener;
        int pauses;
    };
    for (const Case c : { Case { true, false, 1 }, Case { true, true, 0 }, Case { false, false, 0 } }) {
        // The counter and both flags are set anew for each case, because the pause hook of the
        // case before has counted up and left lDetener set.
        pauses = 0;
        st.flow.lTerminar = c.lTerminar;
        st.flow.lDetener = c.lDetener;
        colores([&](QWidget* d) { d->close(); });
        EXPECT_EQ(pauses, c.pauses) << c.lTerminar << c.lDetener;
    }
}

TEST_F(ColourDialog, AFileThatCannotBeWrittenIsToldOnceTheDialogHasGone)
{
    colourFile = file("sin-carpeta/COLOR0001200003.txt");
    QString told;
    // Starts as true so that the test also fails when no notice comes up.
    bool dialogShown = true;
    colores([&](QWidget* d) {
        testsupport::clickAsUser(swatch(1));
        // The dialog pointer is captured by value: the notice may come up after the outer lambda
        // has returned, when a reference to its parameter would no longer be valid.
        testsupport::whenShown("AVISO", [&, d](QWidget* notice) {
            dialogShown = d->isVisible();
            for (auto* l : notice->findChildren<QLabel*>())
                told += l->text() + "\n";
            notice->close();
        });
        testsupport::clickAsUser(testsupport::buttonNamed(d, "Aceptar"));
    });
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(told.contains(colourFile)) << told.toStdString();
    EXPECT_EQ(st.screen.nColorL, QColor(192, 192, 192)) << "the choice holds";
}

class DiagnosticPanel : public coursetest::CourseFixture { };

TEST_F(DiagnosticPanel, ShowsItsTextCentredOnTheLastExerciseWindowOrOnTheDesktop)
{
    // The evaluator has to know Paneldiagnostico99 before the expression below can call it.
    drills::registerFunctions(p());
    const struct {
        QSize aSize;
        // Centred across the 1008 pixels of the exercise window: (1008 - 300) / 2 = 354.
        ui::Box placed;
    } cases[] = {
        { { 1008, 537 }, { 354, 205, 300, 336 } }, // as the drill window leaves it
        { {}, { 362, 432, 300, 336 } }, // no exercise window yet: the desktop, moved in below its top
    };
    for (const auto& c : cases) {
        p().session.aSize = c.aSize;
        ui::Box placed;
        QString text;
        // evaluate does not return until the panel has been closed, so the checks and the press on
        // "Aceptar" are arranged before the call.
        testsupport::whenShown("AVISO", [&](QWidget* panel) {
            placed = ui::placedBox(panel);
            text = panel->findChild<QPlainTextEdit*>()->toPlainText();
            EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(panel->windowType(), Qt::Window) << "in the task bar";
            testsupport::saveScreenshot(panel, "panel-diagnostico");
            testsupport::clickAsUser(testsupport::buttonNamed(panel, "Aceptar"));
        });
        const eval::Result r = p().evaluator.evaluate("Paneldiagnostico99('Mira el centro del panel.')");
        ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
        EXPECT_TRUE(r.value().toBool());
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(text, "Mira el centro del panel.");
    }
}

} // namespace
