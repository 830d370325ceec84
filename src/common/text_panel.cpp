/*
 * Shows one text in a window without title bar and blocks in exec until the notice ends. The
 * position is worked out first, then the window is filled and its ways out are wired before exec
 * starts: the button and the loss of activation call finish, while an event filter turns Escape
 * into close.
 */
#include "common/text_panel.h"

#include "platform/ui/builder.h"
#include "platform/ui/window.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace common {

namespace {

constexpr double kWidth = 300, kHeight = 336;

// Escape closes the notice as the close event does.
class EscapeCloses : public QObject {
public:
    // The window is also the filter's parent and deletes it, so the caller of new keeps no
    // pointer.
    explicit EscapeCloses(ui::Window& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            window_.close();
            return true;
        }
        return false;
    }

private:
    ui::Window& window_;
};

} // namespace

bool textPanel(const QString& text, QSize area, double y)
{
    const QSize desk = ui::desktopSize();
    if (area.isEmpty())
        area = desk;
    // An area 1024 wide gives (1024 - 300) / 2 = 362. The inner max keeps the upper bound at 0 or
    // more on a desktop narrower than the notice, because std::clamp needs its low bound not above
    // its high one.
    const double x = std::clamp((area.width() - kWidth) / 2, 0.0, std::max(0.0, desk.width() - kWidth));
    y = std::clamp(y, 0.0, std::max(0.0, desk.height() - kHeight));

    ui::WindowStyle style;
    style.titleBar = false;
    style.closeBox = false;
    style.raisedBorder = true; // the fixed frame
    ui::Window window(nullptr, {x, y, kWidth, kHeight}, QStringLiteral("AVISO"), style);
    window.setObjectName(QStringLiteral("oDlgPanel"));
    ui::build(&window, ui::Control::memo({12, 48, 268, 270}, text)
                           .withFont(QStringLiteral("12.Arial"))
                           .withOptions(ui::ReadOnly | ui::Wrap));
    auto* accept = static_cast<QPushButton*>(ui::build(
        &window, ui::Control::button({180, 12, 100, 24}, QStringLiteral("Aceptar"))
                     .withFont(QStringLiteral("10.Arial"))
                     .onClick([&window] { window.finish(); })));
    accept->setDefault(true);
    accept->setFocus();
    window.onDeactivate([&window] { window.finish(); });
    new EscapeCloses(window);
    window.exec(ui::Behind::Live);
    return true;
}

} // namespace common
