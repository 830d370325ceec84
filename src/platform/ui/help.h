#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace ui {

// A help window on one help file. A help file keeps its name (Quivo.chm,
// Dorveta.chm) but is one UTF-8 HTML page: it opens with its table of
// contents, and each topic starts at an anchor named by its number,
// <a name="22"></a>. The window runs beside the others: opening it returns at
// once, and it takes input even while a window in front of it runs its loop.
class HelpViewer {
public:
    explicit HelpViewer(const QString& file, const QString& title = QStringLiteral("Ayuda"));
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Opens the window at a topic and gives it the focus; a topic the file
    // lacks shows the contents.
    void showTopic(int topic);
    void showContents();

    QString file() const { return file_; }
    // The topic it was last opened at; 0 for the contents or before it opened.
    int topic() const { return topic_; }
    // Null until the window is first opened.
    QWidget* window() const { return window_; }
    QTextBrowser* browser() const { return browser_; }

private:
    void open(int topic);
    QString file_;
    QString title_;
    int topic_ = 0;
    QPointer<QWidget> window_;
    QPointer<QTextBrowser> browser_;
};

} // namespace ui
