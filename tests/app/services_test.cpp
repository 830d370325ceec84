// The error log, the HTML viewer and what course data may call by name.
#include "app/error_log.h"
#include "app/functions.h"
#include "app/html_browser.h"
#include "app_fixture.h"
#include "platform/dbf/codepage.h"
#include "platform/ui/geometry.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// Gives an empty string when the log cannot be opened. The bytes are decoded from code page 850,
// so callers compare ordinary text.
QString logText(const QString& folder)
{
    QFile f(folder + "/ErrorBit.txt");
    return f.open(QIODevice::ReadOnly) ? dbf::fromCp850(f.readAll()) : QString();
}

// Fills the fields with a mix of texts, numbers and logicals so that each way of writing a value
// shows up in the report. The two arguments give one line of type C and one of type N.
app::ErrorObject failedOpen()
{
    app::ErrorObject e;
    value::XArray args;
    args.append(QString::fromUtf8("alumnos.dbf"));
    args.append(2);
    e.Args = args;
    e.canDefault = true;
    e.canRetry = false;
    e.canSubstitute = false;
    e.description = QString::fromUtf8("No se abrió la tabla");
    e.filename = "bd/alumnos.dbf";
    e.genCode = 21;
    e.operation = "USE";
    e.osCode = 2;
    e.severity = 2;
    e.subCode = 1001;
    e.subSystem = "DBFNTX";
    e.thread = 1;
    e.tries = 0;
    return e; // cargo holds no value
}

} // namespace

TEST(ErrorLog, ReportsAreAddedAfterWhatTheFileHolds)
{
    QTemporaryDir dir;
    const app::ErrorObject e = failedOpen();
    const std::vector<app::CallLevel> calls = { { "ABRETABLA", 120 }, { "MAIN", 14 } };
    EXPECT_FALSE(app::ErrorSys1(dir.path(), &e, calls));
    // The layout is exact: the date, one NAME(line) per call level, then the fields in a fixed
    // order. Numbers take ten places with two decimals, so 21 becomes five blanks and "21.00", and
    // the unset cargo is written as U.
    const QString first = QDate::currentDate().toString("dd/MM/yyyy") + "\r\n"
        + "ABRETABLA(120)\r\nMAIN(14)\r\n" + "e:args         :\r\n"
        + QString::fromUtf8("-> VALTYPE: C, value: alumnos.dbf\r\n") + "-> VALTYPE: N, value:       2.00\r\n"
        + "e:canDefault   :.T.\r\n" + "e:canRetry     :.F.\r\n" + "e:canSubstitute:.F.\r\n"
        + "e:cargo        :U\r\n" + QString::fromUtf8("e:description  :No se abrió la tabla\r\n")
        + "e:filename     :bd/alumnos.dbf\r\n" + "e:genCode      :     21.00\r\n" + "e:operation    :USE\r\n"
        + "e:osCode       :      2.00\r\n" + "e:severity     :      2.00\r\n"
        + "e:subCode      :   1001.00\r\n" + "e:subSystem    :DBFNTX\r\n" + "e:thread       :      1.00\r\n"
        + "e:tries        :      0.00\r\n";
    EXPECT_EQ(logText(dir.path()), first);
    // Read as raw bytes because logText decodes them and would hide the encoding: the ó of "abrió"
    // must be the single byte A2.
    QFile raw(dir.path() + "/ErrorBit.txt");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("abri\xa2")) << "code page 850";

    // Only the description is set, so the arguments heading has no lines under it and canDefault
    // comes out as U.
    app::ErrorObject second;
    second.description = "otra";
    EXPECT_FALSE(app::ErrorSys1(dir.path(), &second, { { "V3", 7 } }));
    // The earlier report has to stand unchanged at the start; the new one follows a dashed line
    // and goes straight to its call levels, without a date line.
    const QString both = logText(dir.path());
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_TRUE(
        both.mid(first.size())
            .startsWith("\r\n--------------------\r\nV3(7)\r\ne:args         :\r\ne:canDefault   :U\r\n"))
        << both.mid(first.size()).toStdString();

    EXPECT_FALSE(app::ErrorSys1(dir.path(), nullptr, calls)) << "no error object: nothing written";
    EXPECT_EQ(logText(dir.path()), both);
    EXPECT_FALSE(app::ErrorSys1(dir.path() + "/no/existe", &e)) << "an unwritable report is lost quietly";
}

TEST(ErrorLog, ValueTexts)
{
    EXPECT_EQ(app::MuestraTipoError(QString("texto  ")), "texto  ");
    // Numbers are set right in ten characters with two decimals, so -3.456 is rounded to "
    // -3.46".
    EXPECT_EQ(app::MuestraTipoError(2), "      2.00");
    EXPECT_EQ(app::MuestraTipoError(-3.456), "     -3.46");
    // With its two decimals this number needs 14 characters, more than the ten available, so the
    // field is filled with asterisks instead of being cut.
    EXPECT_EQ(app::MuestraTipoError(12345678901.0), "**********");
    EXPECT_EQ(app::MuestraTipoError(true), ".T.");
    EXPECT_EQ(app::MuestraTipoError(value::Value()), "U");
    // Dates and arrays have no text form here and give the same U as a value that is not set.
    EXPECT_EQ(app::MuestraTipoError(QDate(2027, 1, 2)), "U");
    EXPECT_EQ(app::MuestraTipoError(value::XArray(2)), "U");
}

TEST(ByName, CourseDataReachesTheSharedUtilities)
{
    apptest::Installation inst;
    auto p = inst.program();
    app::registerCommonFunctions(*p);
    // Slot 12 holds a real text, so the empty string expected below shows that course data is
    // refused it and not that the slot was blank. Slot 6 holds 4, which makes aVariables[6] + 1
    // give 5.
    p->session.aVariables[12] = "secreta";
    p->session.aVariables[6] = 4;
    // A fixed seed makes the draws of AZAR the same on every run.
    p->random.setSeed(0.5);
    struct Case {
        const char* text;
        QString value; // as describe() shows it
    };
    const std::vector<Case> cases = {
        { "aVariables[6] + 1", "5" },
        { "aVariables[12]", "\"\"" }, // never readable
        { "TRAEFRASEANT('uno dos tres', 40)", "\"uno dos tres\\\\\\\\\\\"" },
        { "ErrorSys1(1)", ".F." },
        { "waveOutGetNumDevs() >= 0", ".T." },
        { "QUERYREGISTRY(1, 'x', '')", "\"\"" },
        { "AZAR(10) <= 10", ".T." },
        { "nIdioma", "1" },
        { "lSupervisor", ".F." },
    };
    for (const Case& c : cases) {
        const eval::Result r = p->evaluator.evaluate(QString::fromUtf8(c.text));
        // The value is read only after this check, since a failed evaluation carries an error
        // instead.
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().message().toStdString();
        EXPECT_EQ(r.value().describe(), c.value) << c.text;
    }
    // The width of 6 is no hard limit: the pieces are 7 and 12 characters long, because a word
    // that reaches the limit is finished and not split. The last piece keeps a trailing blank.
    const eval::Result phrases = p->evaluator.evaluate("FRASESANT('uno dos tres cuatro', 6)");
    ASSERT_TRUE(phrases.ok());
    QStringList cut;
    for (const value::Value& v : phrases.value().toArray().items())
        cut << v.toText();
    EXPECT_EQ(cut, QStringList({ "uno dos", "tres cuatro " }));
    const eval::Result decimals = p->evaluator.evaluate("AZAR(2.50)");
    ASSERT_TRUE(decimals.ok());
    // The drawn number is not checked, only its scale: the two decimals written in 2.50 carry over
    // to the result.
    EXPECT_EQ(decimals.value().decimals(), 2);
    // These are looked up and not called; the test needs only their names to be registered.
    for (const char* name : { "HTMLBrowser", "PanelDiagnostico2", "PanelDiagnostico1", "PanelMensa",
             "FUNCPRUEBA", "MessageBeep" })
        EXPECT_TRUE(p->registry.function(name)) << name;
}

TEST(HtmlBrowser, TheViewerFillsItsWindowAndTheCloseBoxEndsIt)
{
    apptest::Installation inst;
    auto p = inst.program(false);
    struct Case {
        QString address;
        QString shows; // a word of the page
    };
    // The first address differs from the file on disk in its letter case and uses a backslash, yet
    // must find guia_lectura.html. The other two stay in the viewer as a page that explains why
    // nothing is shown.
    for (const Case& c : { Case { "Documentos\\GUIA_lectura.html", "" },
             Case { "https://ejemplo.org/pagina", "no puede mostrar" },
             Case { "Documentos\\no_hay.html", "no_hay.html" } }) {
        // The checks on the window sit in a callback, which would pass unnoticed if it never ran;
        // this flag proves that the window appeared.
        bool seen = false;
        testsupport::whenShown([](QWidget* w) { return w->objectName() == "HTMLBrowser"; },
            [&](QWidget* w) {
                seen = true;
                const QSize desk = ui::desktopSize();
                // The window leaves the top 190 units free and takes the full width and the
                // remaining height: a desktop 1080 high gives a box 890 high.
                EXPECT_EQ(
                    ui::placedBox(w), (ui::Box { 0, 190, double(desk.width()), desk.height() - 190.0 }));
                EXPECT_EQ(w->windowTitle(), "Quivo Dorveta");
                auto* viewer = w->findChild<QTextBrowser*>();
                ASSERT_TRUE(viewer);
                EXPECT_EQ(viewer->geometry(), w->rect());
                if (c.shows.isEmpty()) {
                    EXPECT_TRUE(viewer->source().toLocalFile().endsWith("Documentos/guia_lectura.html"))
                        << viewer->source().toString().toStdString();
                } else {
                    EXPECT_TRUE(viewer->toPlainText().contains(c.shows))
                        << viewer->toPlainText().toStdString();
                }
                w->resize(w->width() - 100, w->height() - 50);
                QCoreApplication::processEvents();
                EXPECT_EQ(viewer->geometry(), w->rect()) << "the viewer follows the window";
                // Closing the window ends the HTMLBrowser call below, so the loop can go on to the
                // next address.
                w->close();
            });
        app::HTMLBrowser(*p, c.address);
        EXPECT_TRUE(seen) << c.address.toStdString();
    }
}

TEST(HtmlBrowser, LinksPicturesAndStyleSheetsStayInsideTheProgramsFolders)
{
    apptest::Installation inst;
    auto p = inst.program(false);
    const QString docs = inst.install() + "/Documentos/";
    // From Documentos, "../../" climbs past the installation to this folder. The files put here
    // really exist, so a refusal is due to where they lie and not to their being absent.
    const QString outside = QFileInfo(inst.install()).path(); // beside the installation
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(outside + "/fuera.png"));
    ASSERT_TRUE(picture.save(docs + "dentro.png"));
    testsupport::writeFile(outside + "/fuera.css", "p { color: red }");
    testsupport::writeFile(docs + "otra.html", "<p>Otra</p><p><a name=\"b\">B</a></p>");

    struct Case {
        QString href;
        QString lands; // the page the link leads to; empty: the window stays on its page
        QString notice; // a word of the notice it gives
    };
    // The two notices differ: "no abre" for an address outside the folders or of another scheme,
    // "No se encontró" for a name inside them that has no file. The last case shows that an
    // ordinary link still works.
    const Case cases[] = { { "/etc/passwd", "", "no abre" }, { "file:///etc/passwd", "", "no abre" },
        { "../../fuera.png", "", "no abre" }, { "ftp://ejemplo.org/archivo", "", "no abre" },
        { "javascript:alert(1)", "", "no abre" }, { "no_hay.html", "", "No se encontró" },
        { "otra.html#b", "Documentos/otra.html", "" } };
    for (const Case& c : cases) {
        const QString page = QString("<p><a href=\"%1\">ir</a></p>").arg(c.href);
        // The page is rewritten for each case with a single link, so one Tab is enough to reach
        // it.
        testsupport::writeFile(docs + "enlace.html", page.toUtf8());
        QString noticeText, landed;
        testsupport::whenShown([](QWidget* w) { return w->objectName() == "HTMLBrowser"; },
            [&](QWidget* w) {
                auto* viewer = w->findChild<QTextBrowser*>();
                // The watcher has to be waiting before Enter is pressed, because the notice comes
                // up while that key is being handled. Escape dismisses it after its labels are
                // collected.
                if (!c.notice.isEmpty())
                    testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
                        for (const QLabel* label : notice->findChildren<QLabel*>())
                            noticeText += label->text() + " ";
                        QTest::keyClick(notice, Qt::Key_Escape);
                    });
                // As the student follows it: Tab to the link, Enter.
                QTest::keyClick(viewer, Qt::Key_Tab);
                QTest::keyClick(viewer, Qt::Key_Return);
                // The local path leaves out the "#b" of the address, so following otra.html#b is
                // compared by its file name alone.
                landed = viewer->source().toLocalFile();
                w->close();
            });
        app::HTMLBrowser(*p, "Documentos\\enlace.html");
        EXPECT_TRUE(landed.endsWith(c.lands.isEmpty() ? QString("Documentos/enlace.html") : c.lands))
            << c.href << " led to " << landed;
        EXPECT_TRUE(noticeText.contains(c.notice)) << c.href << ": " << noticeText;
    }

    // One picture lies inside the folders and one outside, so the page shows that refusing the
    // second does not cost it the first.
    testsupport::writeFile(docs + "imagenes.html",
        "<html><head><link rel=\"stylesheet\" href=\"../../fuera.css\"></head>"
        "<body><p><img src=\"dentro.png\"><img src=\"../../fuera.png\"></p></body></html>");
    testsupport::whenShown([](QWidget* w) { return w->objectName() == "HTMLBrowser"; },
        [&](QWidget* w) {
            QTextDocument* page = w->findChild<QTextBrowser*>()->document();
            // A resource may arrive as raw bytes or as a decoded picture. A variant that holds an
            // empty byte array need not be null, so bytes are judged by their length and other
            // types by isNull.
            const auto loaded = [&](QTextDocument::ResourceType type, const QUrl& url) {
                const QVariant v = page->resource(type, url);
                return v.userType() == QMetaType::QByteArray ? !v.toByteArray().isEmpty() : !v.isNull();
            };
            EXPECT_TRUE(loaded(QTextDocument::ImageResource, QUrl("dentro.png")));
            EXPECT_FALSE(loaded(QTextDocument::ImageResource, QUrl("../../fuera.png")));
            // The same outside picture is asked for again by its absolute address, so that
            // refusing only paths with ".." would not be enough to pass.
            EXPECT_FALSE(loaded(QTextDocument::ImageResource, QUrl::fromLocalFile(outside + "/fuera.png")));
            EXPECT_FALSE(loaded(QTextDocument::StyleSheetResource, QUrl("../../fuera.css")));
            w->close();
        });
    app::HTMLBrowser(*p, "Documentos\\imagenes.html");
}
