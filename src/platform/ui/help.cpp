/*
 * Shows a help page in a window of its own, built at the first opening and reused afterwards. Each
 * opening records the topic, loads the page if needed, scrolls to the anchor and brings the window
 * up.
 */
#include "platform/ui/help.h"

#include "platform/ui/geometry.h"
#include "platform/ui/pictures.h"
#include "platform/ui/window.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

HelpViewer::HelpViewer(const QString& file, const QString& title) : file_(file), title_(title) {}

// The browser, layout and shortcut are children of the window and go with it.
HelpViewer::~HelpViewer() { delete window_; }

void HelpViewer::showTopic(int topic) { open(topic); }
void HelpViewer::showContents() { open(0); }

void HelpViewer::open(int topic)
{
    topic_ = topic;
    if (!window_) {
        window_ = new QWidget(nullptr, Qt::Window);
        window_->setWindowTitle(title_);
        window_->setWindowIcon(programIcon());
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new QTextBrowser(window_);
        browser_->setOpenExternalLinks(false);
        layout->addWidget(browser_);
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), window_), &QShortcut::activated, window_,
                         &QWidget::close);
        const QSize desk = desktopSize();
        // Box heights count from the bottom: on a desktop 1000 pixels high the window leaves 100
        // free below and 100 above.
        place(window_, Box{desk.width() * 0.45, desk.height() * 0.1, desk.width() * 0.5, desk.height() * 0.8});
    }
    const QFileInfo info(file_);
    if (!info.isFile()) {
        browser_->setHtml(QStringLiteral("<p>No se encontró el archivo de ayuda %1.</p>")
                              .arg(info.absoluteFilePath().toHtmlEscaped()));
    } else {
        const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        if (browser_->source() != url)
            browser_->setSource(url, QTextDocument::HtmlResource);
        // Going to the top first means that an unknown anchor, which does not scroll, leaves the
        // start of the page showing.
        browser_->verticalScrollBar()->setValue(0);
        if (topic > 0)
            browser_->scrollToAnchor(QString::number(topic));
    }
    showAlongside(window_);
}

} // namespace ui
