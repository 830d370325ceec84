/*
 * Tests the flash of a drill item from three sides: judging the pending answers, placing the item
 * on the panel, and the timed run that joins both. The judging and layout tests call their
 * functions directly on hand-made state. The run gets a fake clock and a fake panel that share one
 * time: the clock moves when polled, scripted actions run inside those polls, and the panel logs
 * its paints and notes when each was shown. So periods pass without real waiting, and the order of
 * paints and answers can be compared exactly.
 */
#include "common/mono_measure.h"
#include "drills/flash.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using drills::Expected;
using Answers = drills::EngineState::Answers;
using PageState = drills::EngineState::Placement;

QPointF at(const course::Slots<double, 2>& xy) { return { xy[1], xy[2] }; }

// Pending answers: left click, right click, Enter, Esc.
Answers given(bool l, bool r = false, bool k = false, bool e = false)
{
    Answers a;
    a.lL = l;
    a.lR = r;
    a.lK = k;
    a.lE = e;
    return a;
}

TEST(FlashJudging, AnswersAreJudgedAgainstTheExpectedOneInTheirOrder)
{
    struct Case {
        const char* name;
        Answers before;
        Expected expected;
        bool lIniPag;
        int code;
        Answers after;
    };
    // The fields of Expected run Enter, left, right, while given() takes left, right, Enter, Esc;
    // mixing up the two orders still compiles.
    const Expected left { false, true, false }, right { false, false, true }, enter { true, false, false };
    // In these cases 1, 2 and 3 are hits by left click, right click and Enter, 4 is an error, 0 an
    // expected answer that didn't come, and 10 is Esc. The wrong one of the two clicks is an
    // error, but Enter instead of a click stays pending with 11, or 5 at a page change.
    const std::vector<Case> cases {
        { "Esc before anything, the rest pending", given(1, 1, 1, 1), left, false, 10, given(1, 1, 1, 0) },
        { "left click expected and given", given(1, 0, 0, 0), left, false, 1, {} },
        { "left and right click: a hit, the right one pending", given(1, 1), left, false, 1, given(0, 1) },
        { "left click expected, nothing", {}, left, false, 0, {} },
        { "left click expected, the right one: error", given(0, 1), left, false, 4, {} },
        { "left click expected, only Enter: pending", given(0, 0, 1), left, false, 11, given(0, 0, 1) },
        { "the same at a page change", given(0, 0, 1), left, true, 5, given(0, 0, 1) },
        { "right click expected and given", given(0, 1), right, false, 2, {} },
        { "right click expected, the left one: error", given(1), right, false, 4, {} },
        { "Enter expected and given", given(0, 0, 1), enter, false, 3, {} },
        { "Enter expected, a click: pending", given(1), enter, false, 11, given(1) },
        { "Enter expected, nothing", {}, enter, false, 0, {} },
        { "nothing expected, Enter: error, all cleared", given(1, 1, 1), {}, false, 4, {} },
        { "nothing expected, nothing", {}, {}, false, 11, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // judge() clears the answers it uses, so it gets a copy.
        Answers a = c.before;
        EXPECT_EQ(drills::judge(a, c.expected, c.lIniPag), c.code);
        EXPECT_EQ(a.lL, c.after.lL);
        EXPECT_EQ(a.lR, c.after.lR);
        EXPECT_EQ(a.lK, c.after.lK);
        EXPECT_EQ(a.lE, c.after.lE);
    }
}

// A panel of 200 x 200 with the default margins: the top line at 80, a line
// step of 22 (1.1 x 20), two items of block 5 (50 pixels wide plus a blank)
// to a line.
struct Layout {
    // Each letter is 10 wide and 20 high, and y grows upwards, so a lower line has a smaller y.
    MonoMeasure m { 10, 20 };
    PageState page;
    drills::Margins margins;
    QSizeF size { 200, 200 };
    drills::Placement place(const QString& item, const QString& layout = "PAGINA", bool reading = false)
    {
        // page carries over from one call to the next, so the order in which a test places its
        // items matters.
        return drills::placeItem(page, m, size, margins, item, layout, 5, reading);
    }
};

TEST(FlashLayout, PageRunsItemsAcrossLinesAndStartsANewPage)
{
    Layout l;
    struct Step {
        QString item;
        QPointF p;
    };
    // The first line holds two items although four would fit: each counts
    // with at least its block of "a"s and a blank; a new line counts its
    // first item by its own letters only.
    const std::vector<Step> steps { { "uno", { 10, 80 } }, { "dos", { 50, 80 } }, { "tres", { 10, 58 } },
        { "cua", { 60, 58 } }, { "cinco", { 100, 58 } }, { "seis", { 10, 80 } } };
    // Within a line an item starts one blank after the last: "tres" is 40 wide from 10, so "cua"
    // starts at 10 + 40 + 10 = 60 and "cinco" at 60 + 30 + 10 = 100.
    for (const Step& s : steps) {
        const drills::Placement at = l.place(s.item);
        EXPECT_TRUE(at.drawn) << s.item.toStdString();
        EXPECT_EQ(at.p, s.p) << s.item.toStdString();
        EXPECT_FALSE(at.stop);
    }
    // The position kept is the end of the letters without the blank: "seis" from 10 ends at 10 +
    // 40 = 50.
    EXPECT_EQ(at(l.page.aUltPos), QPointF(50, 80));
    EXPECT_EQ(l.page.cUltCarQue, "s");
}

TEST(FlashLayout, ALineEndEndsTheLineAndTheNextItemStartsOneBlankIn)
{
    Layout l;
    EXPECT_EQ(l.place("uno").p, QPointF(10, 80));
    const drills::Placement end = l.place("dos\r\nya\r\n");
    EXPECT_EQ(end.text, "dos ya"); // only the first line end became a blank
    EXPECT_EQ(end.p, QPointF(50, 80));
    EXPECT_EQ(l.page.nTotAnchoB, 0);
    EXPECT_EQ(at(l.page.aUltPos), QPointF(10, 58));
    // The position left by a line end is treated like the end of an item, so a blank is added, 10
    // + 10 = 20; an item that wraps by itself starts at 10.
    EXPECT_EQ(l.place("tres").p, QPointF(20, 58));
}

TEST(FlashLayout, AReadingSpeedPageThatIsFullStopsTheDrillWithoutDrawing)
{
    Layout l;
    for (const char* item : { "uno", "dos", "tres", "cua", "cinco" })
        ASSERT_TRUE(l.place(item, "PAGINA", true).drawn);
    // The refused item isn't lost: the call marks a page start, and the same item is passed again
    // after the resume.
    const drills::Placement full = l.place("seis", "PAGINA", true);
    EXPECT_FALSE(full.drawn);
    EXPECT_TRUE(full.stop);
    EXPECT_TRUE(l.page.lIniPag);
    EXPECT_EQ(l.page.nTotAnchoBant, 0);
    // The resume puts back what was saved, and the item starts the new page.
    l.page.nTotAnchoB = l.page.nTotAnchoBant;
    l.page.aUltPos = l.page.aPosAnt;
    const drills::Placement next = l.place("seis", "PAGINA", true);
    EXPECT_TRUE(next.drawn);
    EXPECT_EQ(next.p, QPointF(10, 80));
}

TEST(FlashLayout, ANewPageThatBeginsWithALineEndGoesOnBelowIt)
{
    Layout l;
    l.size = QSizeF(200, 193); // lines at 73 and 51
    for (const char* item : { "uno", "dos", "tres", "cua", "cinco" })
        ASSERT_TRUE(l.place(item, "PAGINA", true).drawn);
    ASSERT_TRUE(l.place("seis", "PAGINA", true).stop);
    l.page.nTotAnchoB = l.page.nTotAnchoBant;
    l.page.aUltPos = l.page.aPosAnt; // the end of the last line, at 51
    const drills::Placement first = l.place("seis\r\n", "PAGINA", true);
    // The page end has to be judged from the new page's line, 73, which leaves room for 73 - 22 =
    // 51. Judged from the saved 51, the line end would seem to run off the page.
    EXPECT_EQ(first.p, QPointF(10, 73));
    EXPECT_FALSE(first.stop) << "a page of one line";
    EXPECT_EQ(at(l.page.aUltPos), QPointF(10, 51));
}

TEST(FlashLayout, AReadingSpeedPageEndedByALineEndIsDrawnAndTheNextCallSkipsIt)
{
    Layout l;
    l.size = QSizeF(200, 180); // top line 60, second 38, no third
    ASSERT_TRUE(l.place("uno\r\n", "PAGINA", true).drawn);
    // The line end would lead to 38 - 22 = 16, off the page, but the item itself still fits, so it
    // is drawn before the stop.
    const drills::Placement last = l.place("dos\r\n", "PAGINA", true);
    EXPECT_TRUE(last.drawn);
    EXPECT_TRUE(last.pageEndAfterDraw);
    EXPECT_TRUE(last.stop);
    EXPECT_TRUE(l.page.lSw99);
    EXPECT_EQ(at(l.page.aPosAnt), QPointF(10, 60)); // the next page's start
    l.page.aUltPos = l.page.aPosAnt;
    // The same item comes again after the pause. lSw99 marks it as already drawn, so this call
    // draws nothing and clears the flag, and the item after it opens the page.
    const drills::Placement again = l.place("dos\r\n", "PAGINA", true);
    EXPECT_FALSE(again.drawn);
    EXPECT_FALSE(l.page.lSw99);
    EXPECT_EQ(l.place("tres", "PAGINA", true).p, QPointF(10, 60));
}

TEST(FlashLayout, AColumnIsFullWhenTheNextLineWouldPassTheBottomMargin)
{
    for (const bool reading : { false, true }) {
        SCOPED_TRACE(reading ? "reading speed" : "flashed");
        Layout l;
        // Centred: (200 - 30) / 2.
        EXPECT_EQ(l.place("uno", "COLUMNA", reading).p, QPointF(85, 80));
        EXPECT_EQ(l.place("dos", "COLUMNA", reading).p, QPointF(85, 58));
        const drills::Placement third = l.place("tres", "COLUMNA", reading);
        // Centred by its own width, (200 - 40) / 2 = 80. The line below would be at 36 - 22 = 14,
        // so the page counts as full right after this item.
        EXPECT_EQ(third.p, QPointF(80, 36));
        EXPECT_TRUE(l.page.lIniPag);
        // A flashed column goes on without a pause, so it neither stops nor sets the flag that
        // skips a repeated item.
        EXPECT_EQ(third.stop, reading);
        EXPECT_EQ(l.page.lSw99, reading);
        if (reading) {
            EXPECT_FALSE(l.place("tres", "COLUMNA", reading).drawn); // drawn before the pause
        }
        EXPECT_EQ(l.place("cuatro", "COLUMNA", reading).p, QPointF(70, 80));
    }
}

TEST(FlashLayout, AColumnWithNoRoomBelowItsLastLineStartsANewPage)
{
    Layout l;
    l.page.lIniPag = false;
    l.page.aUltPos[1] = 0;
    l.page.aUltPos[2] = 30; // at the bottom margin, with no room below
    const drills::Placement at = l.place("uno", "COLUMNA");
    EXPECT_TRUE(at.newPage);
    EXPECT_EQ(at.p, QPointF(85, 80));
}

TEST(FlashLayout, TheCentreLeavesThePageAlone)
{
    Layout l;
    l.page.lIniPag = false;
    l.page.aUltPos[1] = l.page.aUltPos[2] = 5;
    // Thirteen characters are 130 wide: x is (200 - 130) / 2 = 35 and y is (200 - 20) / 2 = 90.
    EXPECT_EQ(l.place("A     B     C", "CENTRO").p, QPointF(35, 90));
    EXPECT_EQ(at(l.page.aUltPos), QPointF(5, 5));
}

// A clock that each poll moves on by what it was asked to wait (half a
// millisecond for a poll that does not wait), and scripted actions that run
// in the first poll that reaches their time.
struct FakeEvents final : drills::FlashEvents {
    double t = 100;
    struct Action {
        double at;
        std::function<void()> run;
    };
    std::vector<Action> script;
    std::vector<std::pair<int, double>> polls; // {milliseconds asked, time then}
    Clicks pending;

    double now() override { return t; }
    void poll(int ms) override
    {
        // Noted before the clock moves, so that a test can compare the wait asked for with the
        // time left then.
        polls.push_back({ ms, t });
        // A poll of 0 must move the clock too, or a loop that waits for a time to pass would never
        // end.
        t += ms > 0 ? ms / 1000.0 : 0.0005;
        // An action must not add to the script: a growing vector would invalidate this loop's
        // references.
        for (Action& a : script)
            if (a.run && t >= a.at) {
                a.run();
                a.run = nullptr;
            }
    }
    Clicks takeClicks() override
    {
        const Clicks c = pending;
        pending = {};
        return c;
    }
};

struct FakePanel final : drills::FlashPanel {
    MonoMeasure m { 10, 20 };
    FakeEvents* events = nullptr;
    QStringList log;
    std::vector<double> shows;
    const common::TextMeasure& measure() const override { return m; }
    QSizeF size() const override { return { 400, 300 }; }
    void drawItem(QPointF p, const QString& text, const QColor& fg, const QColor&) override
    {
        log << QString("draw %1 at %2,%3 in %4").arg(text).arg(p.x()).arg(p.y()).arg(fg.name());
    }
    void wipe(const QColor&) override { log << "wipe"; }
    // Painting takes no time on this clock, so the time between two shows comes from the polls
    // alone.
    double show() override
    {
        shows.push_back(events->t);
        log << "show";
        return events->t;
    }
};

struct Flash : ::testing::Test {
    FakeEvents events;
    FakePanel panel;
    drills::EngineState st;
    Answers& answers = st.answers;
    drills::FlashItem item;
    Flash()
    {
        panel.events = &events;
        item.cModalidad = "CENTRO";
        item.cParametro = "TECLADO";
        item.text = "A     3     C";
        item.background = Qt::black;
        item.letters = Qt::white;
        item.highlight = Qt::yellow;
        item.expected = { true, false, false };
    }
    int flash() { return drills::EJECUTAEJERCICIOS(panel, events, st, item); }
};

TEST_F(Flash, TheExposureCountsFromThePaintThatShowsAndTheRestFromThePaintThatHides)
{
    // The item is measured and placed before its paint; the waits poll at
    // most 10 ms and never past their end.
    events.script.push_back({ 100.2, [&] { answers.lK = true; } });
    // Enter comes at 100.2, halfway through the exposure, yet the item stays up for its full 0.4
    // s: an answer doesn't cut the flash short.
    EXPECT_EQ(flash(), 3);
    EXPECT_EQ(panel.log, (QStringList { "draw A     3     C at 135,140 in #ffffff", "show", "wipe", "show" }));
    ASSERT_EQ(panel.shows.size(), 2u);
    EXPECT_GT(panel.shows[1] - panel.shows[0], 0.4);
    // Polls of 0 ms move the clock by 0.5 ms, so a wait may overrun a little; the bound allows for
    // less than three such steps.
    EXPECT_LT(panel.shows[1] - panel.shows[0], 0.4015);
    EXPECT_GT(events.t - panel.shows[1], 0.6);
    EXPECT_LT(events.t - panel.shows[1], 0.6015);
    for (const auto& [ms, at] : events.polls) {
        EXPECT_LE(ms, 10);
        EXPECT_GE(ms, 0);
    }
}

TEST_F(Flash, EachPollWaitsNoLongerThanWhatIsLeft)
{
    const double start = events.t;
    // Polls take whole milliseconds, so those within the time left cover at most 23 of the 23.4
    // ms, for instance 10, 10 and 3. A poll of 0 then adds 0.5 and ends the wait at 23.5, inside
    // the bounds below.
    drills::waitFlash(events, answers, start, 0.0234);
    ASSERT_FALSE(events.polls.empty());
    for (const auto& [ms, at] : events.polls) {
        const double left = 0.0234 - (at - start);
        EXPECT_LE(ms / 1000.0, std::max(left, 0.0) + 1e-9) << ms << " ms with " << left << " s left";
    }
    EXPECT_GT(events.t - start, 0.0234);
    EXPECT_LT(events.t - start, 0.0240);
}

TEST_F(Flash, AClickThatPressedAButtonIsNoAnswerUntilTheWaitEnds)
{
    item.expected = { false, true, false };
    // A click on "Detener" (the button handler sets lBot while it runs) and
    // another on the panel within the same exposure; then one in the rest of
    // the period, after lBot was cleared.
    events.script.push_back({ 100.1, [&] {
                                 // While lBot is set the clicks are dropped, so the left click at
                                 // 100.2 is lost too, although it would have been a hit.
                                 answers.lBot = true;
                                 events.pending.left = true;
                             } });
    events.script.push_back({ 100.2, [&] { events.pending.left = true; } });
    int code = flash();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(answers.lBot);

    // Both clicks fall in the rest of the period and are judged together at its end, so the right
    // click isn't an error for coming first.
    events.script.push_back({ events.t + 0.7, [&] { events.pending.right = true; } });
    events.script.push_back({ events.t + 0.8, [&] { events.pending.left = true; } });
    EXPECT_EQ(flash(), 1); // the left click; the right one stays pending
    EXPECT_TRUE(answers.lR);
}

TEST_F(Flash, ItemsLeftStandingTurnToTheLetterColour)
{
    // The item stays up after its exposure: it is drawn in the highlight colour and then again in
    // the letter colour, with no wipe between. The first wipe clears the panel for the new page.
    item.lConFondo = true;
    item.cModalidad = "PAGINA";
    item.expected = {};
    EXPECT_EQ(flash(), 11);
    EXPECT_EQ(panel.log,
        (QStringList { "wipe", "draw A     3     C at 10,180 in #ffff00", "show",
            "draw A     3     C at 10,180 in #ffffff", "show" }));
}

TEST_F(Flash, TheReadingSpeedModesDrawAndReturnAtOnceAndHandOnEsc)
{
    item.cParametro = "EVALECCIONES";
    item.cModalidad = "PAGINA";
    answers.lK = true;
    EXPECT_EQ(flash(), 11);
    EXPECT_TRUE(events.polls.empty());
    EXPECT_TRUE(answers.lK) << "no answer is judged";
    EXPECT_EQ(panel.log, (QStringList { "draw A     3     C at 10,180 in #ffffff", "show" }));

    // Esc is taken before anything is drawn, so the panel stays as it was; the Enter still pending
    // from above makes no difference.
    answers.lE = true;
    panel.log.clear();
    EXPECT_EQ(flash(), 10);
    EXPECT_FALSE(answers.lE);
    EXPECT_TRUE(panel.log.isEmpty());
}

} // namespace
