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

// The title of the evaluation windows: the current exercise's subject, topic
// and lesson, each trimmed, joined by ": ".
QString evaluationTitle(app::Program& p);

// The backdrop of an evaluation: a window with title bar over the whole
// desktop (W x H), owned by the course window, dark blue, with two bands
// (picture 1000 at y 94 and H - 128) and the heading plate (a picture of
// 436 x 47 at ((W - 436) / 2, H - 89)). When it becomes active the focus goes
// to the dialog in front of it; its close box asks what onClose says and
// never closes it by itself.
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

private:
    app::Program& p_;
    QSize size_;
    ui::Window window_;
    QPointer<QWidget> front_;
};

// The exercise's help on its first three attempts (nAcuVeces of its progress
// record at most 2) when it has a help topic (nMapId): the per-user edition
// help (Dorveta.chm in cDirUsu) made afresh at that topic, in front of the
// owner, with the focus. True when it opened.
bool helpOnFirstAttempts(app::Program& p, QWidget* owner);

// Before the evaluation's windows go: its help, when it stands in front of
// one of them, goes on in front of the course window.
void keepHelpOpen(app::Program& p, QWidget* closing);

// Argument checks of the evaluations' call texts; a bad value throws
// eval::Failure naming the argument, before any window opens.
// A count that must be a whole number of 1 or more: 5 → 5, 2.5 or 0 fail.
int wholeCount(const eval::Args& a, int i, const QString& name);
// Minutes of a countdown: not given → 0; below 0 fails.
double minutesAllowed(const eval::Args& a, int i, const QString& name);
// The countdown's seconds: the minutes times 60, or 30 seconds for 0.
double countdownSeconds(double minutes);

} // namespace evaluations
