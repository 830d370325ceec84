#include "app/html_browser.h"

#include "app/program.h"
#include "common/dialogs.h"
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

// The viewer loads nothing that the path resolver does not let through: not
// the pages its links lead to, nor the pictures and style sheets a page asks
// for. Web links open in the desktop's browser; other schemes not at all.
class CourseBrowser : public QTextBrowser {
public:
    CourseBrowser(Program& p, QWidget* parent)
        : QTextBrowser(parent)
        , p_(p)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, &CourseBrowser::follow);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const os::PathResolver::Result file = resolve(name);
        // Refused with empty data, not with nothing: for nothing the document
        // would read a local file itself.
        if (!file.ok() || !file.exists)
            return QByteArray();
        return QTextBrowser::loadResource(type, QUrl::fromLocalFile(file.path));
    }

private:
    // A link or resource as a file of the program's folders, read against the page.
    os::PathResolver::Result resolve(const QUrl& url) const
    {
        const QUrl absolute = source().resolved(url);
        if (!absolute.isLocalFile()) {
            os::PathResolver::Result refused;
            refused.error = QStringLiteral("«%1» no es un archivo.").arg(url.toString());
            return refused;
        }
        return p_.paths.resolve(absolute.toLocalFile());
    }

    void follow(const QUrl& url)
    {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            p_.programs.VERDUGO1(url.toString());
            return;
        }
        if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
            scrollToAnchor(url.fragment());
            return;
        }
        const QString shown
            = url.toString().size() > 50 ? url.toString().left(49) + QChar(u'…') : url.toString();
        const os::PathResolver::Result file = resolve(url);
        if (!file.ok()) {
            common::PanelDiagnostico(QStringLiteral("Esta ventana no abre «%1»:").arg(shown),
                QStringLiteral("solo muestra las páginas del curso."));
            return;
        }
        if (!file.exists) {
            common::PanelDiagnostico(QStringLiteral("No se encontró el archivo «%1».").arg(shown));
            return;
        }
        QUrl target = QUrl::fromLocalFile(file.path);
        target.setFragment(url.fragment());
        setSource(target);
    }

    Program& p_;
};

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

    auto* viewer = new CourseBrowser(p, &window);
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
