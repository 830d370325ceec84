/*
 * Offers a random result line in a small window and stores what the field holds when the window
 * closes. EP gets the line from proposedLine, waits in the window's event loop and then writes the
 * result file, so the text can be edited freely until then.
 */
#include "reading/test_step.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/result_file.h"
#include "platform/ui/builder.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QLineEdit>

namespace reading {

namespace {

constexpr double kWidth = 400, kHeight = 100;

QString figures(double n)
{
    return value::ltrim(value::str(n, 5, 0));
}

} // namespace

QString proposedLine(app::Program& p, double bound, int boundDecimals, const QString& unit)
{
    // Drawn in its own statement so that the score comes before the real value; inside one
    // expression the order of the two draws would not be fixed.
    const double score = p.random.AZAR(100);
    const double real = p.random.AZAR(bound, boundDecimals);
    return figures(score) + QLatin1Char(';') + figures(real) + QLatin1Char(';') + unit.trimmed();
}

bool EP(app::Program& p, const QString& title, double bound, int boundDecimals, const QString& unit)
{
    const QString line = proposedLine(p, bound, boundDecimals, unit);
    const QSize desk = ui::desktopSize();
    ui::WindowStyle style;
    style.minimiseBox = true;
    style.maximiseBox = false;
    // Its own window on the desktop, with its own task-bar entry.
    ui::Window window(nullptr,
        { (desk.width() - kWidth) / 2, (desk.height() - kHeight) / 2, kWidth, kHeight }, title, style);
    window.setObjectName(QStringLiteral("oDlgEjePru"));
    // The cast relies on an edit control being built as a QLineEdit; another kind of control would
    // need another type here.
    auto* oSle = static_cast<QLineEdit*>(ui::build(
        &window, ui::Control::edit({ 14, 21, 364, 24 }, line).withFont(QStringLiteral("12.Arial"))));
    oSle->setObjectName(QStringLiteral("oSle"));
    // The close box is the only way out.
    window.exec();
    QString error;
    // The field can still be read after the loop because the window lives until the return. Its
    // text is not checked, and a failed write does not change the result.
    if (!course::writeResultFile(p.session, oSle->text(), &error))
        common::PanelDiagnostico(error);
    return true;
}

} // namespace reading
