#pragma once

#include "platform/ui/geometry.h"

#include <QPoint>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace testsupport {

// The visible top-level window that matches, or null.
QWidget* findWindow(const std::function<bool(QWidget*)>& match);
QWidget* findWindow(const QString& title);

// The first button in the window with that caption, or null.
QPushButton* buttonNamed(QWidget* window, const QString& caption);

// The picture of that number (a ui::PictureView) in the window, or null;
// expectPicture also fails the current test when there is none.
QWidget* pictureNumbered(QWidget* window, int number);
QWidget* expectPicture(QWidget* window, int number);

// Expects the widget at that box (lower-left corner, y upwards), when there
// is one: the test that got it null has failed already.
void expectPlaced(QWidget* w, const ui::Box& box, const char* what);

// The desktop's size as a screenshot names it: "1024x768".
QString desktopSizeName();

// Runs the action once, on the first visible top-level window that matches,
// as soon as it shows: from inside the event loop that shows it, so a test can
// answer a window that runs its own loop. Gives up after timeoutMs.
void whenShown(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action,
               int timeoutMs = 20000);
void whenShown(const QString& title, std::function<void(QWidget*)> action, int timeoutMs = 20000);

// Clicks a widget with the left button through the window system, as the
// student would: the click is lost when a window in front blocks its window.
// The position is in the widget; its centre when not given.
void clickAsUser(QWidget* widget, QPoint pos = QPoint(-1, -1));

// Asks a window to close as the window manager does for its close box: the
// request is lost when a window in front keeps input from it.
void closeAsUser(QWidget* window);

} // namespace testsupport
