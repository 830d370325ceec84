/*
 * Writes a long HTML help file with one numbered anchor and drives HelpViewer with it. Whether the
 * viewer shows the contents or a topic is read from the vertical scroll bar, where 0 means the top
 * of the page. The other tests cover a missing file and using the help while another window runs
 * its own event loop.
 */
#include "platform/ui/help.h"
#include "platform/ui/window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// A help file in our format: contents first, then one anchor per topic.
QString writeHelp(const QTemporaryDir& dir)
{
    // The anchor's name is the topic number that showTopic is given.
    QString html = QStringLiteral("<html><body><h1>Contenido</h1><p><a href=\"#22\">Entrar al curso</a></p>");
    // Pushes the topic far below the first screen, so that reaching it requires scrolling.
    for (int i = 0; i < 200; ++i)
        html += QStringLiteral("<p>Párrafo de relleno número %1.</p>").arg(i);
    html += QStringLiteral("<h2><a name=\"22\"></a>Cómo entrar al curso</h2><p>Escribe tu contraseña.</p>");
    // Filler after the topic, so that the page does not end right under it.
    for (int i = 0; i < 200; ++i)
        html += QStringLiteral("<p>Más texto %1.</p>").arg(i);
    html += QStringLiteral("</body></html>");
    const QString path = dir.filePath(QStringLiteral("Quivo.chm"));
    testsupport::writeFile(path, html.toUtf8());
    return path;
}

} // namespace

TEST(HelpViewer, OpensAtATopicOrAtItsContents)
{
    QTemporaryDir dir;
    ui::HelpViewer help(writeHelp(dir));
    help.showTopic(22);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_EQ(help.window()->windowTitle(), QStringLiteral("Ayuda"));
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Cómo entrar al curso")));
    // Waits because the scrolling may not be done when showTopic returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return help.browser()->verticalScrollBar()->value() > 0; }));

    help.showContents();
    EXPECT_EQ(help.browser()->verticalScrollBar()->value(), 0);
    help.showTopic(999); // a topic the file lacks: the contents
    EXPECT_EQ(help.browser()->verticalScrollBar()->value(), 0);
}

// The failure is shown as text in the help window itself, and it names the file that was looked
// for.
TEST(HelpViewer, AMissingFileSaysSoInSpanish)
{
    ui::HelpViewer help(QStringLiteral("/no/existe/Dorveta.chm"));
    help.showTopic(5);
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("No se encontró el archivo de ayuda")));
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Dorveta.chm")));
}

TEST(HelpViewer, TakesInputWhileAWindowInFrontRunsItsLoop)
{
    QTemporaryDir dir;
    ui::HelpViewer help(writeHelp(dir));
    const QSize desk = ui::desktopSize();
    ui::Window exercise(nullptr, {0, 0, double(desk.width()), double(desk.height())}, QStringLiteral("Ejercicio"));
    // Queued before exec, so it runs inside the exercise window's loop, the situation under test.
    QTimer::singleShot(0, [&] {
        // A failed ASSERT returns from the lambda early. Without this guard finish would not be
        // called, and exec below would never return.
        const auto done = qScopeGuard([&] { exercise.finish(); }); // even when a check fails
        help.showContents();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help.window()));
        QScrollBar* bar = help.browser()->verticalScrollBar();
        EXPECT_EQ(bar->value(), 0);
        // Page Down has to reach the browser for the page to scroll.
        help.browser()->setFocus();
        // Through the window system, which drops input to blocked windows.
        QTest::keyClick(help.window()->windowHandle(), Qt::Key_PageDown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }));
        QTest::keyClick(help.window()->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(help.window()->isVisible()) << "Escape closes it";
    });
    // Blocks until the guard above calls finish; the local variables the lambda captures by
    // reference live until then.
    exercise.exec();
}
