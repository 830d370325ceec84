#pragma once

#include "platform/ui/colours.h"
#include "platform/ui/geometry.h"

#include <QString>
#include <QWidget>

#include <functional>

class QEventLoop;

namespace ui {

class PresentationSpace;

// What a window's own loop leaves to the windows behind it: the one opt-in
// under which they keep their input.
enum class Behind {
    // They keep painting but take no input: the default, which keeps the
    // course window from being closed under a running step.
    Blocked,
    // They take input too, for the few windows that end on their own terms
    // (a notice that goes when another window becomes active), that share the
    // input with windows they do not own (the three-option questionnaire's
    // backdrop and dialog), or that let their owner be used meanwhile (a
    // form). The window stands in front of the loop that runs; what that loop
    // blocks stays blocked, and the guards of the windows behind, not the
    // loop, refuse what must not run under it.
    Live,
};

struct WindowStyle {
    bool titleBar = true;
    bool closeBox = true;
    bool minimiseBox = false;
    bool maximiseBox = false;
    bool taskBar = true;      // listed in the task bar
    bool icon = true;         // bears icon 2
    bool raisedBorder = false; // a raised border of its own, for windows without a title bar
    bool resizable = false;
};

// A window of the program: placed by its lower-left corner with its outer
// size, owned by another window (it then stays in front of it) or by the
// desktop, and able to run its own event loop. The window's client area is
// its drawing area; controls are its children, placed with ui::place.
class Window : public QWidget {
public:
    Window(QWidget* owner, const Box& outer, const QString& title, const WindowStyle& style = {});
    ~Window() override; // never while its own loop runs

    // Shows the window and runs its own event loop until its close is
    // accepted or finish() is called. While it runs, the windows behind keep
    // painting but take no input: it and the windows it owns (and menus and
    // the window system's own dialogs) get the mouse, the keys and the close
    // requests; a window behind that takes the focus hands it back. Nested
    // loops end in stack order: a window finished while a window in front of
    // it still runs returns after that one has ended. Returns the code given
    // to finish(), 0 after a close. With Behind::Live the windows behind take
    // input as well, as they do while no loop runs.
    int exec(Behind behind = Behind::Blocked);
    // The end flag: ends the loop (at once, or as soon as exec is called).
    void finish(int code = 0);
    bool isFinished() const { return finished_; }
    bool isRunning() const { return loop_ != nullptr; }

    // The close box and the window system's close command. The handler
    // returns whether the window may close; without one it always may.
    void onClose(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
    // The window stopped being the active window: another window of the
    // program or of another program took the focus.
    void onDeactivate(std::function<void()> handler) { deactivateHandler_ = std::move(handler); }
    // The window became the active window.
    void onActivate(std::function<void()> handler) { activateHandler_ = std::move(handler); }

    // Its close request (the close box, the window system's close command)
    // reaches it even while another window runs its loop in front of it.
    void letCloseThrough() { closeThrough_ = true; }
    bool closeGoesThrough() const { return closeThrough_; }
    // While its loop runs, a click on another window of the program ends the
    // loop instead of reaching that window.
    void endWhenClickedAway() { clickedAway_ = true; }
    bool endsWhenClickedAway() const { return clickedAway_; }

    void setBackground(Colour c);
    void setBackground(const QColor& c);

    // Drawing on the window's drawing area, made on first use.
    PresentationSpace& ps();

    void setOuterBox(const Box& outer);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    WindowStyle style_;
    QEventLoop* loop_ = nullptr;
    bool finished_ = false;
    bool closeThrough_ = false;
    bool clickedAway_ = false;
    int code_ = 0;
    std::function<bool()> closeHandler_;
    std::function<void()> deactivateHandler_;
    std::function<void()> activateHandler_;
    PresentationSpace* ps_ = nullptr;
};

// The window whose loop runs in front of every other, or null.
Window* frontWindow();

// Shows a window that runs no loop of its own (a help window, a notice left on
// the screen) so that it takes input even while another window runs its loop:
// unless the window whose loop runs already owns it, directly or through its
// own windows, it goes in front of that window, which owns it from then on.
void showAlongside(QWidget* window);
// Gives a window another owner (none: the desktop), where it stands and as
// shown as it was: before its owner goes, so that it does not go with it.
void reown(QWidget* window, QWidget* owner);

} // namespace ui
