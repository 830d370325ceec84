#include "common/dialogs.h"

#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace common {

namespace {

using ui::Box;
using ui::Colour;
using ui::Control;

// The question window: 400 x 120, centred across and 10 pixels above the centre.
int askQuestion(QWidget* owner, const QString& line1, const QString& line2, bool oneButton)
{
    const QSize desk = ui::desktopSize();
    ui::WindowStyle style;
    style.taskBar = false;
    style.icon = false;
    ui::Window window(owner, Box{(desk.width() - 400) / 2.0, (desk.height() - 100) / 2.0, 400, 120},
                      QStringLiteral("Confirmación"), style);
    enum Result { Yes = 1, No = 2, Closed = 3 };
    window.onClose([&window] {
        window.finish(Closed);
        return true;
    });

    const QString lineFont = QStringLiteral("8.Arial Bold");
    std::vector<Control> layout{
        Control::text({10, 52, 380, 20}, line1)
            .withFont(lineFont)
            .withColours(Colour::Default, Colour::White)
            .aligned(Qt::AlignCenter),
        Control::text({10, 39, 380, 16}, line2)
            .withFont(lineFont)
            .withColours(Colour::Default, Colour::White)
            .aligned(Qt::AlignCenter),
    };
    if (oneButton) {
        layout.push_back(Control::button({125, 7, 150, 25}, QStringLiteral("Aceptar")).onClick([&window] {
            window.finish(Yes);
        }));
    } else {
        layout.push_back(Control::button({75, 7, 121, 25}, QStringLiteral("Sí")).onClick([&window] {
            window.finish(Yes);
        }));
        layout.push_back(Control::button({200, 7, 121, 25}, QStringLiteral("No")).onClick([&window] {
            window.finish(No);
        }));
    }
    // A line longer than its box is shown whole, in a smaller size. Enter, as
    // well as Space, presses the focused button, as in the desktop's dialogs;
    // no button is pressed by Enter before one has the focus.
    for (QWidget* w : ui::build(&window, layout)) {
        if (auto* button = qobject_cast<QPushButton*>(w))
            button->setAutoDefault(true);
        if (auto* line = qobject_cast<QLabel*>(w))
            line->setFont(ui::fittingFont(line->font(), line->text(), line->width(), 7));
    }
    return window.exec();
}

struct NoticeLook {
    Colour area;
    Colour heading;
    Colour lineFg;
    Colour lineBg;
    QString lineFont;
};

const NoticeLook kDiagnostico{Colour::DarkBlue, Colour::Yellow, Colour::White, Colour::DarkBlue,
                              QStringLiteral("11.Arial Bold")};
const NoticeLook kMensa{Colour::Default, Colour::Pink, Colour::Default, Colour::White,
                        QStringLiteral("12.Arial Bold")};

ui::WindowStyle noticeStyle()
{
    ui::WindowStyle style;
    style.titleBar = false;
    style.closeBox = false;
    style.raisedBorder = true;
    return style;
}

// The notice window: 500 x 100, centred across, its lower edge at y.
std::unique_ptr<ui::Window> makeNotice(const NoticeLook& look, const QString& line1, const QString& line2,
                                       double y)
{
    const QSize desk = ui::desktopSize();
    auto window = std::make_unique<ui::Window>(nullptr, Box{(desk.width() - 500) / 2.0, y, 500, 100},
                                               QStringLiteral("AVISO"), noticeStyle());
    window->setBackground(look.area);
    std::vector<Control> layout{
        Control::text({10, 70, 480, 20}, QStringLiteral("AVISO"))
            .withFont(QStringLiteral("16.Arial Bold"))
            .withColours(look.heading, look.area)
            .aligned(Qt::AlignCenter),
        Control::separator({2, 65, 496, 2}),
    };
    const auto line = [&look](const Box& box, const QString& text, Qt::Alignment align) {
        return Control::text(box, text).withFont(look.lineFont).withColours(look.lineFg, look.lineBg).aligned(align);
    };
    if (line2.isNull()) {
        layout.push_back(line({10, 20, 480, 30}, line1, Qt::AlignHCenter | Qt::AlignBottom));
    } else {
        layout.push_back(line({10, 35, 480, 30}, line1, Qt::AlignHCenter | Qt::AlignBottom));
        layout.push_back(line({10, 5, 480, 30}, line2, Qt::AlignCenter));
    }
    ui::build(window.get(), layout);
    return window;
}

// Ends a notice on a click in it or on Enter, Escape or the space bar: a
// notice has no close box, and without a window manager (or on a desktop that
// keeps it active) losing the focus may never happen.
class DismissNotice : public QObject {
public:
    DismissNotice(ui::Window& window, bool byClick)
        : window_(window)
        , byClick_(byClick)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &window_)
            return false;
        if (byClick_ && event->type() == QEvent::MouseButtonPress) {
            window_.finish();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                window_.finish();
                return true;
            }
        }
        return false;
    }

private:
    ui::Window& window_;
    bool byClick_;
};

// Runs a notice until it is closed, loses the focus, is clicked away (a click
// on another window of the program, which reaches nothing there) or is
// dismissed; showing it makes it the active window, and with no control that
// takes the focus it takes it itself. A notice with a scrolling text is not
// dismissed by a click in it.
bool waitNotice(ui::Window& window, bool byClick = true)
{
    window.onDeactivate([&window] { window.finish(); });
    window.endWhenClickedAway();
    window.setFocusPolicy(Qt::StrongFocus);
    DismissNotice dismiss(window, byClick);
    window.exec();
    return true;
}

// Closes a notice left on the screen when the student clicks it.
class CloseOnClick : public QObject {
public:
    explicit CloseOnClick(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            static_cast<QWidget*>(watched)->close();
        return false;
    }
};

} // namespace

int SalirOk(QWidget* owner, const QString& line1, const QString& line2)
{
    return askQuestion(owner, line1, line2, false);
}

bool SalirOk1(QWidget* owner, const QString& line1, const QString& line2)
{
    askQuestion(owner, line1, line2, true);
    return true;
}

bool PanelDiagnostico(const QString& line1, const QString& line2, std::optional<int> y)
{
    const double at = y ? double(*y) : (ui::desktopSize().height() - 100) / 2.0;
    const std::unique_ptr<ui::Window> window = makeNotice(kDiagnostico, line1, line2, at);
    return waitNotice(*window);
}

bool PanelDiagnostico2(const QString& line1, const QString& line2, std::optional<int> y)
{
    return PanelDiagnostico(line1, line2, y);
}

bool PanelDiagnostico1(const QString& text, std::optional<int> y)
{
    const QSize desk = ui::desktopSize();
    ui::Window window(nullptr, Box{(desk.width() - 500) / 2.0, double(y.value_or(30)), 500, 97},
                      QStringLiteral("AVISO"), noticeStyle());
    window.setBackground(Colour::DarkBlue);
    ui::build(&window, Control::memo({9, 5, 476, 76}, text)
                           .withFont(QStringLiteral("12.Arial"))
                           .withColours(Colour::Yellow, Colour::DarkBlue)
                           .withOptions(ui::Wrap | ui::ReadOnly));
    return waitNotice(window, false);
}

bool PanelMensa(const QString& line1, const QString& line2, std::optional<int> y)
{
    std::unique_ptr<ui::Window> window = makeNotice(kMensa, line1, line2, double(y.value_or(30)));
    window->setObjectName(QStringLiteral("PanelMensa"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    new CloseOnClick(window.get());
    ui::showAlongside(window.release()); // deleted when closed
    return true;
}

bool FUNCPRUEBA(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
    return true;
}

} // namespace common
