/*
 * Runs a report with nobody at the screen: a tagged one has its viewer closed from within its own
 * wait, and a second viewer is closed after the call.
 */
#include "support/reports.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace benchsupport {

namespace {

void closeViewers(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            w->close();
}

} // namespace

bool runReport(app::Program& p, bool (*report)(app::Program&), bool tagged)
{
    // Queued before the call, since a tagged report returns only once its viewer closes; the timer
    // fires while the report waits.
    if (tagged)
        QTimer::singleShot(0, [] { closeViewers("visorImpresion"); });
    const bool done = report(p);
    closeViewers("visorInforme");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

} // namespace benchsupport
