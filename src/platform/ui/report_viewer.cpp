/*
 * Shows a report file on the screen and prints it, in two viewers that share the reading, the
 * sizing, the buttons and the print dialog. The plain viewer makes a window that outlives the call
 * and frees itself on closing; the tagged one keeps its window on the stack and returns when its
 * loop ends. Preview and paper both go through printReport, each with its own printer, so the page
 * breaks are worked out for each.
 */
#include "platform/ui/report_viewer.h"

#include "platform/dbf/codepage.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pictures.h"
#include "platform/ui/report_pages.h"
#include "platform/ui/window.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

QString readReport(const QString& path)
{
    // A file that cannot be opened gives a message in place of the report, which the viewers show
    // as its text. A single arg call puts in both values, so a "%2" in the path stays as it is.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo leer el informe «%1»: %2\r\n").arg(path, f.errorString());
    return dbf::fromWindows1252(f.readAll());
}

// The print dialog on the viewer; prints the lines when the reader accepts.
void printWithDialog(QWidget* parent, const std::vector<ReportLine>& lines)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() == QDialog::Accepted)
        printReport(printer, lines);
}

// The row of buttons at the foot of a viewer: "Imprimir…" and "Cerrar".
QHBoxLayout* buttonRow(QWidget* parent, std::function<void()> print, std::function<void()> close)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* printButton = new QPushButton(QStringLiteral("Imprimir…"), parent);
    auto* closeButton = new QPushButton(QStringLiteral("Cerrar"), parent);
    QObject::connect(printButton, &QPushButton::clicked, parent, std::move(print));
    // close is copied here because the Escape shortcut below needs it too; only that last use may
    // move it.
    QObject::connect(closeButton, &QPushButton::clicked, parent, close);
    row->addWidget(printButton);
    row->addWidget(closeButton);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), parent);
    QObject::connect(escape, &QShortcut::activated, parent, std::move(close));
    return row;
}

// A viewer's box: most of the desktop, centred.
Box viewerBox(double widest)
{
    // On a desktop of 1920 x 1080 with widest at 920, the box is 920 x 1000 at (500, 40); on one
    // 800 wide it is 760 wide, 20 from either side.
    const QSize desk = desktopSize();
    const double w = std::min(desk.width() - 40.0, widest);
    const double h = desk.height() - 80.0;
    return { (desk.width() - w) / 2, (desk.height() - h) / 2, w, h };
}

} // namespace

QWidget* showPlainReport(const QString& path, QWidget* owner)
{
    const QString text = readReport(path);
    auto* window = new QWidget(owner ? owner->window() : nullptr, Qt::Window);
    // Closing deletes the window, so the pointer returned holds only until then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("visorInforme"));
    window->setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - Informe"));
    window->setWindowIcon(programIcon());
    auto* column = new QVBoxLayout(window);
    auto* view = new QPlainTextEdit(window);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(font(QStringLiteral("10.Courier New")));
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view->setPlainText(shown);
    column->addWidget(view);
    // text is copied into the handler, which runs after this function has returned. It still has
    // its CR LF ends, which plainLines removes.
    column->addLayout(buttonRow(
        window, [window, text] { printWithDialog(window, plainLines(text)); }, [window] { window->close(); }));
    // 107 columns of the 10-point face, with the frame and scroll bar.
    place(window, viewerBox(920));
    // This may change the owner to the window whose loop runs in front, which would otherwise keep
    // input from the viewer.
    showAlongside(window);
    view->setFocus();
    return window;
}

void showTaggedReport(const QString& path, QWidget* owner)
{
    const std::vector<ReportLine> lines = taggedLines(readReport(path));
    WindowStyle style;
    style.resizable = true;
    style.maximiseBox = true;
    Window window(owner, viewerBox(1000), QStringLiteral("Vista de impresión"), style);
    window.setObjectName(QStringLiteral("visorImpresion"));
    auto* column = new QVBoxLayout(&window);
    QPrinter printer(QPrinter::HighResolution);
    auto* preview = new QPrintPreviewWidget(&printer, &window);
    // lines is held by reference here and in the print button's handler: exec below must return
    // before it goes out of scope.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &window,
        [&lines](QPrinter* target) { printReport(*target, lines); });
    preview->fitToWidth();
    column->addWidget(preview);
    column->addLayout(buttonRow(
        &window, [&window, &lines] { printWithDialog(&window, lines); }, [&window] { window.finish(); }));
    const auto pageKey = [&](Qt::Key key, int step) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        // step is copied, as the key is pressed after pageKey has returned.
        QObject::connect(shortcut, &QShortcut::activated, &window,
            [preview, step] { preview->setCurrentPage(preview->currentPage() + step); });
    };
    pageKey(Qt::Key_PageDown, 1);
    pageKey(Qt::Key_PageUp, -1);
    // The pages scroll in the preview's view: the keys go there.
    if (auto* pages = preview->findChild<QGraphicsView*>())
        preview->setFocusProxy(pages);
    preview->setFocus();
    window.exec();
}

} // namespace ui
