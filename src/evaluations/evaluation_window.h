#pragma once

#include "platform/ui/window.h"

#include <QPointer>
#include <QSize>
#include <QString>

namespace app {
class Program;
}
namespace eval {
class Args;
}
namespace ui {
class PresentationSpace;
}

namespace evaluations {

// The backdrop of an evaluation: a window with title bar over the whole
// desktop (W x H, which it keeps as aSize), owned by the course window,
// titled as the exercise's windows are, dark blue, with two bands (picture
// 1000 at y 94 and H - 128) and the heading plate (a picture of 436 x 47 at
// ((W - 436) / 2, H - 89)). When the student makes it the active window the
// focus goes to the dialog in front of it; its close box asks what onClose
// says and never closes it by itself.
class Backdrop {
public:
    Backdrop(app::Program& p, int plate);
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    ui::Window& window() { return window_; }
    QSize size() const { return size_; }
    ui::PresentationSpace& ps();
    void setFront(QWidget* dialog);
    void onClose(std::function<void()> ask);
    // The sponsor banner strip at its foot (nothing while banners are off).
    void drawBanners();
    // Before the evaluation's windows go: its help, when it stands in front
    // of the backdrop or of the dialog in front of it, goes on in front of
    // the course window (it is not closed with them).
    void keepHelpOpen();

private:
    app::Program& p_;
    QSize size_;
    ui::Window window_;
    QPointer<QWidget> front_;
};

// The exercise's help (course::openExerciseHelp) as the backdrop opens,
// on the course window's help topic.
void openHelp(app::Program& p, Backdrop& backdrop);

// Whether a window is the owner or stands in front of it, through its
// owners.
bool ownedBy(const QWidget* window, const QWidget* owner);

// Argument checks of the evaluations' call texts; a bad value throws
// eval::Failure naming the argument, before any window opens.
// A count that must be a whole number of 1 or more: 5 → 5, 2.5 or 0 fail.
int wholeCount(const eval::Args& a, int i, const QString& name);
// Minutes of a countdown: not given → 0; below 0 fails.
double minutesAllowed(const eval::Args& a, int i, const QString& name);
// The countdown's seconds: the minutes times 60, or 30 seconds for 0.
double countdownSeconds(double minutes);

} // namespace evaluations
