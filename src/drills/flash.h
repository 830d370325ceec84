#pragma once

#include "drills/engine_state.h"
#include "drills/items.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace common {
class TextMeasure;
}

namespace drills {

// The margins of the item area of the drill panel, in pixels.
struct Margins {
    double top = 120;
    double bottom = 30;
    double left = 10;
    double right = 20;
    bool operator==(const Margins&) const = default;
};

// The items are flashed below the panel's bar: from y = 0 up to the panel's
// height less this.
inline constexpr double kBarReserve = 87;

// The flash step's answer codes.
enum Code : int {
    kOmission = 0,
    kLeftHit = 1,
    kRightHit = 2,
    kEnterHit = 3,
    kWrong = 4,
    kPageEnd = 5,
    kEscape = 10,
    kNothing = 11,
};

// The reading-speed modes: items are drawn and left standing page by page.
bool isReadingSpeed(const QString& cParametro);

// Judges the pending answers against the expected one, clearing what it
// counts: Esc first (10); the expected answer (1, 2 or 3); nothing (0); a
// wrong one (4). An answer of a kind that the item does not test stays
// pending and gives 5 when the next item begins a page, else 11.
int judge(EngineState::Answers& a, const Expected& e, bool lIniPag);

// Where one item goes.
struct Placement {
    bool drawn = false; // false: nothing is drawn and the step gives 5
    QPointF p; // start of the base line, y upwards from the panel's foot
    QString text; // what is drawn: the item without its outer blanks
    bool pageEndAfterDraw = false; // a reading-speed page ends with this item: 5 after drawing
    bool stop = false; // the drill pauses at the page end (lDetener)
    bool newPage = false; // the item begins a page (in the centre, every item)
};

// Places one item by the layout ("PAGINA": running text from the top left;
// "COLUMNA": centred lines down the page; "CENTRO": the middle of the panel)
// and moves the page state on, measuring with the panel's font. The first
// line end of the item ends its line. In the reading-speed modes a full page
// stops the drill: an item that does not fit is not drawn, and the saved
// position is set to the next page's start.
Placement placeItem(EngineState::Placement& page, const common::TextMeasure& m, QSizeF size, const Margins& margins,
    QString item, const QString& cModalidad, double nBloque, bool readingSpeed);

// What the flash step does on the drill panel.
class FlashPanel {
public:
    virtual ~FlashPanel() = default;
    virtual const common::TextMeasure& measure() const = 0;
    virtual QSizeF size() const = 0; // the panel's size, aSize
    // The text with its base line at p, on its own background.
    virtual void drawItem(QPointF p, const QString& text, const QColor& fg, const QColor& bg) = 0;
    // Clears the item area to the background colour.
    virtual void wipe(const QColor& bg) = 0;
    // Shows now what changed; the monotonic time of that paint.
    virtual double show() = 0;
};

// The events while an item is flashed: the monotonic clock, one poll of the
// event queue (dispatching what came, so that the window's handlers run),
// and the completed clicks that the polls saw.
class FlashEvents {
public:
    struct Clicks {
        bool left = false;
        bool right = false;
    };
    virtual ~FlashEvents() = default;
    virtual double now() = 0;
    virtual void poll(int milliseconds) = 0;
    virtual Clicks takeClicks() = 0;
};

// Waits until more than `seconds` have passed since `start`, polling the
// events at most a hundredth of a second at a time and never past the end;
// the clicks of a poll are answers unless a button was pressed (lBot).
// Nothing else ends a wait.
void waitFlash(FlashEvents& events, EngineState::Answers& a, double start, double seconds);

// One flash as the controller asks for it.
struct FlashItem {
    QString cModalidad;
    QString cParametro;
    QString text;
    bool lConFondo = false;
    QColor background, letters, highlight;
    double period = 1; // from one item's appearance to the next one's
    double exposure = 0.4;
    double nBloque = 30;
    Expected expected;
};

// The flash step EJECUTAEJERCICIOS: places and draws the item, keeps it
// visible for the exposure counted from the paint that shows it, takes it
// away (or, with lConFondo, turns it to the letter colour), waits out the
// rest of the period counted from the paint that hides it, and judges the
// answers. In the reading-speed modes the item is left standing and the step
// returns at once (11, or 5 at a page end, or 10 when Esc is pending).
// Reads and moves the state's placement, answers and stop flag.
int EJECUTAEJERCICIOS(FlashPanel& panel, FlashEvents& events, EngineState& st, const FlashItem& item);

// The margins of the drill window, as the state holds them.
Margins margins(const EngineState::Screen& screen);

} // namespace drills
