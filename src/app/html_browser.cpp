#include "app/html_browser.h"

#include "app/program.h"
#include "common/registered_programs.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

#include <QEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace app {

namespace {

// Runs ResizeControl on the viewer whenever its window changes size.
class FollowSize : public QObject {
public:
    FollowSize(QWidget* window, QWidget* control)
        : QObject(window)
        , control_(control)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ResizeControl(control_);
        return false;
    }

private:
    QWidget* control_;
};

QString notice(const QString& text)
{
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

void ResizeControl(QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (parent)
        ui::place(control, ui::Box { 0, 0, double(parent->width()), double(parent->height()) });
}

void HTMLBrowser(Program& p, const QString& address)
{
    const QSize desk = ui::desktopSize();
    ui::WindowStyle style;
    style.icon = false;
    style.resizable = true;
    ui::Window window(nullptr, ui::Box { 0, 190, double(desk.width()), double(desk.height() - 190) },
        QStringLiteral("Quivo Dorveta"), style);
    window.setObjectName(QStringLiteral("HTMLBrowser"));

    auto* viewer = new QTextBrowser(&window);
    viewer->setOpenExternalLinks(false);
    new FollowSize(&window, viewer);
    if (common::isAddress(address)) {
        viewer->setHtml(
            notice(QStringLiteral("Esta ventana no puede mostrar la dirección %1.").arg(address)));
    } else {
        const os::PathResolver::Result file = p.paths.resolve(address);
        if (!file.ok())
            viewer->setHtml(notice(file.error));
        else if (!file.exists)
            viewer->setHtml(notice(QStringLiteral("No se encontró el archivo %1.").arg(address)));
        else
            viewer->setSource(QUrl::fromLocalFile(file.path));
    }
    ResizeControl(viewer);
    QTimer::singleShot(0, viewer, [viewer] { viewer->setFocus(Qt::OtherFocusReason); });
    window.exec();
}

} // namespace app
