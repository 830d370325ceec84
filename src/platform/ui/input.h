#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QKeyEvent;
class QWidget;
class QWindow;

namespace ui {

// The platform's key code of a key press: a character key by its character
// code (Enter 13, Esc 27), the keypad's Enter as 65536 plus its virtual-key
// code (65549); 0 for the other keys.
int keyCode(const QKeyEvent* event);

// Hands every key pressed in a top-level window to a handler, wherever the
// window's focus is (a button, a field), before the focused control sees
// it. A key that the handler takes (it returns true) goes no further.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QWidget* window, std::function<bool(int code)> handler);
    ~KeyWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<bool(int)> handler_;
};

// Counts the completed clicks (the button pressed and released on the same
// window) of the left and the right mouse button on any window of the
// program while it is armed, before the click reaches its control. A
// button that the click presses runs afterwards, while the click is
// dispatched; the caller decides then whether the click was an answer.
class ClickWatcher : public QObject {
public:
    struct Clicks {
        bool left = false;
        bool right = false;
    };
    ClickWatcher();
    ~ClickWatcher() override;

    void setArmed(bool armed) { armed_ = armed; }
    // The clicks seen since the last take.
    Clicks take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool armed_ = false;
    Clicks seen_;
    QSet<QWindow*> pressedLeft_, pressedRight_;
};

} // namespace ui
