// The notice of one text that course data shows between exercises.
#include "common/text_panel.h"
#include "platform/ui/builder.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using ui::Box;

namespace {

// The tests know the panel by its window title alone, the same "AVISO" that whenShown waits for,
// so a change of title has to reach both.
bool panelGone()
{
    return testsupport::findWindow(QStringLiteral("AVISO")) == nullptr;
}

} // namespace

TEST(TextPanel, StandsCentredOnItsAreaAndOnTheDesktop)
{
    const QSize desk = ui::desktopSize();
    // The panel is 300 x 336. An area 600 wide gives x = (600 - 300) / 2 = 150, one 500 wide gives
    // 100. The third y is 400 - 545 = -145 and becomes 0. In the last case the centred x would be
    // one and a half desktop widths less 150, past the right edge, so it becomes the desktop width
    // less 300, and y its height less 336.
    const struct {
        QSize area;
        double y;
        Box placed;
    } cases[] = {
        {{600, 700}, 155, {150, 155, 300, 336}},
        {{}, 40, {(desk.width() - 300) / 2.0, 40, 300, 336}}, // no exercise window yet: the desktop
        {{500, 400}, 400 - 545.0, {100, 0, 300, 336}},        // below the desktop: moved in
        {{desk.width() * 3, 600}, desk.height() - 100.0,      // beyond it: likewise
         {desk.width() - 300.0, desk.height() - 336.0, 300, 336}},
    };
    for (const auto& c : cases) {
        Box placed;
        // textPanel returns only after the panel has ended, so the action on it has to be arranged
        // before the call. The box is copied inside the callback because the panel is gone by the
        // time it is compared.
        testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* panel) {
            placed = ui::placedBox(panel);
            testsupport::clickAsUser(testsupport::buttonNamed(panel, QStringLiteral("Aceptar")));
        });
        EXPECT_TRUE(common::textPanel(QStringLiteral("Texto"), c.area, c.y));
        EXPECT_EQ(placed, c.placed) << c.area.width() << " x " << c.area.height() << " at " << c.y;
        EXPECT_TRUE(panelGone());
    }
}

TEST(TextPanel, ShowsTheTextWrappedAndReadOnly)
{
    const QString text = QStringLiteral("La lectura atenta ayuda a comprender mejor lo que se lee; esta línea es "
                                        "mucho más larga que el ancho de la caja y sigue abajo.");
    for (const QString& shown : {text, QString()}) {
        testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* panel) {
            auto* box = panel->findChild<QPlainTextEdit*>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(ui::placedBox(box), (Box{12, 48, 268, 270}));
            EXPECT_EQ(box->toPlainText(), shown);
            EXPECT_TRUE(box->isReadOnly());
            EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            // The text holds no line end of its own and a plain text layout measures its height in
            // lines, so a height above 1 can only come from wrapping.
            if (!shown.isEmpty()) {
                EXPECT_GT(box->document()->documentLayout()->documentSize().height(), 1) << "wrapped over lines";
            }
            QPushButton* accept = testsupport::buttonNamed(panel, QStringLiteral("Aceptar"));
            ASSERT_NE(accept, nullptr);
            // The button ends at 180 + 100 = 280, flush with the text box at 12 + 268, and its
            // lower edge at 36 leaves 12 above the box.
            EXPECT_EQ(ui::placedBox(accept), (Box{180, 12, 100, 24}));
            testsupport::saveScreenshot(panel, shown.isEmpty() ? "panel-texto-vacio" : "panel-texto");
            QTest::keyClick(accept, Qt::Key_Return);
        });
        EXPECT_TRUE(common::textPanel(shown, {}, 100));
        EXPECT_TRUE(panelGone());
    }
}

TEST(TextPanel, EndsOnEscapeOnItsCloseAndWhenAnotherWindowBecomesActive)
{
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("Otra"));
    elsewhere.show();
    // The third way activates this window, so it has to be on the screen before a panel opens.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* panel) { QTest::keyClick(panel->focusWidget(), Qt::Key_Escape); },
        [](QWidget* panel) { panel->close(); },
        [&](QWidget*) { elsewhere.activateWindow(); },
    };
    for (const auto& way : ways) {
        testsupport::whenShown(QStringLiteral("AVISO"), way);
        EXPECT_TRUE(common::textPanel(QStringLiteral("Texto"), {}, 100));
        EXPECT_TRUE(panelGone());
    }
}

TEST(TextPanel, TheWindowsBehindKeepTheirInputAndAClickIntoOneEndsIt)
{
    const QSize desk = ui::desktopSize();
    ui::Window course(nullptr, {0, 0, double(desk.width()), double(desk.height())}, QStringLiteral("Curso"));
    int clicks = 0;
    QWidget* button = ui::build(&course, ui::Control::button({10, 10, 100, 30}, QStringLiteral("Pulsar"))
                                             .onClick([&] { ++clicks; }));
    bool returned = false;
    // The timer fires only once course.exec() runs, so the panel opens in a loop nested inside
    // that of the course window. course.finish() then ends the outer loop; without it exec() would
    // not return.
    QTimer::singleShot(0, [&] {
        testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* panel) {
            // The panel ends when it loses activation, so it must first have it; otherwise
            // activating the course window would be no change to react to.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == panel; }));
            testsupport::clickAsUser(button);
            course.activateWindow(); // what the window system does with the click
        });
        returned = common::textPanel(QStringLiteral("Texto"), {}, 100);
        EXPECT_EQ(clicks, 1) << "the click reached the window behind";
        course.finish();
    });
    course.exec();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(panelGone());
}
