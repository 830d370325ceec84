/*
 * Shows who has entered which course and waits until the window is closed. The texts come from the
 * session, which must already hold the login's data, and the controls are described first and then
 * built onto the window.
 */
#include "app/entry_window.h"

#include "app/program.h"
#include "platform/ui/builder.h"
#include "platform/ui/window.h"

namespace app {

bool showEntry(Program& p)
{
    const Session& s = p.session;
    const QSize desk = ui::desktopSize();
    // Centred on the desktop: on 1024 x 768 the corner is at 252, 299.
    ui::Window window(nullptr, ui::Box { (desk.width() - 520) / 2.0, (desk.height() - 170) / 2.0, 520, 170 },
        QStringLiteral("Quivo Dorveta"));
    window.setObjectName(QStringLiteral("entrada"));
    window.setBackground(ui::Colour::DarkBlue);
    const QString who = s.aVariables[5].toText().trimmed() + QStringLiteral(" (")
        + s.aVariables[4].toText().trimmed() + QLatin1Char(')');
    const QString role
        = s.lSupervisor ? QStringLiteral("entró como supervisor al curso") : QStringLiteral("entró al curso");
    const auto line = [](const ui::Box& b, const QString& text, const char* font) {
        return ui::Control::text(b, text)
            .withFont(QString::fromLatin1(font))
            .withColours(ui::Colour::White, ui::Colour::DarkBlue)
            .aligned(Qt::AlignCenter);
    };
    // The button's handler refers to the local window; that holds because exec returns before the
    // window goes out of scope.
    const std::vector<ui::Control> layout {
        line({ 10, 120, 500, 26 }, who, "12.Arial Bold"),
        line({ 10, 96, 500, 22 }, role, "11.Arial"),
        line({ 10, 66, 500, 26 }, s.aVariables[7].toText().trimmed(), "12.Arial Bold"),
        ui::Control::button({ 210, 14, 100, 26 }, QStringLiteral("Salir"))
            .withFont(QStringLiteral("10.Arial"))
            .onClick([&window] { window.finish(); }),
    };
    ui::build(&window, layout);
    window.exec();
    return true;
}

} // namespace app
