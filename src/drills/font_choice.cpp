#include "drills/font_choice.h"

#include "common/dialogs.h"
#include "course/notices.h"
#include "platform/os/text_files.h"
#include "platform/ui/fonts.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace drills {

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

// The dialog names sizes in points; the program sizes its fonts in pixels.
int pointsOf(const QFont& f)
{
    if (f.pointSize() > 0)
        return f.pointSize();
    if (f.pixelSize() > 0)
        return int(std::lround(f.pixelSize() * 72.0 / 96.0));
    return QFontInfo(f).pointSize();
}

// The variables as a font of the dialog: in points, and in a family that it
// lists (Courier New stands for the face that draws it).
QFont dialogFont(const QFont& drill, int points)
{
    QFont f(drill);
    f.setPointSize(points);
    if (!QFontDatabase::families().contains(f.family()))
        f.setFamily(QFontInfo(drill).family());
    return f;
}

// The dialog finds a font's style in its list by name, and names the styles
// of a font without one in the language of the program (Negrita), not in
// the face's own (Bold): the preset names the face's style itself.
QFont withStyleName(QFont f)
{
    for (const QString& style : QFontDatabase::styles(f.family()))
        if (QFontDatabase::bold(f.family(), style) == f.bold()
            && QFontDatabase::italic(f.family(), style) == f.italic()) {
            f.setStyleName(style);
            break;
        }
    return f;
}

void takeFont(EngineState::Screen& s, const QFont& chosen)
{
    s.cFNMemo = chosen.family();
    s.nNPSMemo = pointsOf(chosen);
    s.lBMemo = chosen.bold();
    s.lIMemo = chosen.italic();
    s.lSMemo = chosen.strikeOut();
    s.lUMemo = chosen.underline();
}

void pauseRun(const EngineState& st, const FontChoiceHooks& hooks)
{
    if (st.flow.lTerminar && !st.flow.lDetener && hooks.pause)
        hooks.pause();
}

} // namespace

QFont drillFont(const EngineState::Screen& s)
{
    QFont f = ui::font(ui::FontName { s.nNPSMemo, s.cFNMemo, s.lBMemo, s.lIMemo });
    f.setStrikeOut(s.lSMemo);
    f.setUnderline(s.lUMemo);
    return f;
}

QString fontFileText(const EngineState::Screen& s)
{
    return s.cFNMemo + QLatin1Char(',') + QStringLiteral("%1").arg(s.nNPSMemo, 2) + QLatin1Char(',')
        + flag(s.lBMemo) + QLatin1Char(',') + flag(s.lIMemo) + QLatin1Char(',') + flag(s.lSMemo)
        + QLatin1Char(',') + flag(s.lUMemo);
}

bool blockFits(double blockWidth, double panelWidth, double left, double right)
{
    return blockWidth <= panelWidth - left - right;
}

QString widestBlock(int nBloque)
{
    return QString(std::max(0, nBloque), QLatin1Char('w'));
}

FontChoiceHooks fontChoiceOn(QWidget* panel)
{
    FontChoiceHooks h;
    h.choose = [panel](const QFont& preset, bool fixedPitch) -> std::optional<QFont> {
        QFontDialog dialog(panel);
        QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
        if (fixedPitch)
            options |= QFontDialog::MonospacedFonts;
        dialog.setOptions(options);
        dialog.setCurrentFont(withStyleName(preset));
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    };
    h.measure = [](const QFont& f, const QString& text) { return QFontMetricsF(f).horizontalAdvance(text); };
    h.refuse = [panel] { course::Confirma(panel, QStringLiteral("Escoja un tamaño de letra más pequeño")); };
    return h;
}

bool Abrefuente99(
    EngineState& st, const QString& cTipo, QSize aSize, const QString& file, const FontChoiceHooks& hooks)
{
    EngineState::Screen& s = st.screen;
    const bool fixedPitch = cTipo == QLatin1String("1");
    QFont preset = dialogFont(drillFont(s), s.nNPSMemo);
    for (;;) {
        const std::optional<QFont> chosen = hooks.choose(preset, fixedPitch);
        pauseRun(st, hooks);
        if (!chosen) {
            // The font last chosen in this window, else the opening one:
            // the variables hold it either way.
            s.oFuente = drillFont(s);
            break;
        }
        EngineState::Screen candidate = s;
        takeFont(candidate, *chosen);
        const QFont font = drillFont(candidate);
        if (!blockFits(hooks.measure(font, widestBlock(st.call.nBloque)), aSize.width(), s.nMargenIzq,
                s.nMargenDer)) {
            hooks.refuse();
            preset = dialogFont(font, candidate.nNPSMemo);
            continue;
        }
        takeFont(s, *chosen);
        s.oFuente = font;
        QString error;
        if (!os::writeTextFile(file, fontFileText(s), &error))
            common::PanelDiagnostico(
                error, QStringLiteral("El tipo de letra vale mientras este ejercicio siga abierto."));
        break;
    }
    if (s.oPS)
        s.oPS->setFont(s.oFuente);
    return true;
}

} // namespace drills
