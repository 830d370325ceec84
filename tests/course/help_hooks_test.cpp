/*
 * Puts one exercise's two help hooks through LLAMAAYUDA, with the state passed in or by name
 * through the evaluator. The fixture builds an install folder holding a script, a text document
 * and a help file, and each kind of hook leaves its own trace: the called list, salida.txt, the
 * desktop's viewer log or the help viewer's window. A case writes its hooks to the exercise
 * record, sets the sound flag, makes the call and then reads the traces. Desktop, folder and
 * viewer outlast a single case, so old traces have to be cleared before the next call.
 */
#include "app/functions.h"
#include "course/course_window.h"
#include "course/help_hooks.h"
#include "course_fixture.h"
#include "platform/ui/help.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

using testsupport::FakeDesktop;

// The two hooks of an exercise: kind, target and argument of each.
struct Hooks {
    // The case tables fill these by position: the three spoken values first, used with the sound
    // on, then the three written ones, used with it off.
    QString spokenKind, spokenTarget, spokenArgument;
    QString writtenKind, writtenTarget, writtenArgument;
};

class HelpHooks : public coursetest::CourseFixture {
protected:
    // One desktop for the process: GIO reads it once.
    static void SetUpTestSuite()
    {
        // GoogleTest runs the suite set-up again when tests are repeated in one process; the guard
        // then keeps the first desktop.
        if (!desktop)
            desktop = std::make_unique<FakeDesktop>();
    }

    // Leaves exercise 1 of the entered course ready for setHooks, with the files the hooks name
    // already on disk.
    void SetUp() override
    {
        desktop->reset();
        app::registerCommonFunctions(p());
        course::registerFunctions(p());
        // What "f" hooks call: it keeps its argument.
        p().registry.addFunction(
            "AYUDAPRUEBA", { { "cQue", value::Type::Text } }, [this](const eval::Args& a) {
                // Arguments count from 1, so this is the one declared as cQue.
                called << a.text(1);
                return value::Value(true);
            });
        const int course = addCourse();
        addExercise(course, { 1, "M", "T", "L", "Uno" });
        enter(addStudent("ana", "Ana", "Ruiz"), course);
        // An outside program that writes each of its arguments on a line.
        writeInstallFile(
            "Programas/ayuda.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > salida.txt\n");
        // The script is started as a program through its "#!" line, which needs the execute bit.
        // setPermissions replaces the whole set, so read and write are named again.
        QFile::setPermissions(QDir(installDir()).filePath("Programas/ayuda.sh"),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeInstallFile("Documentos/guia.txt", "Guía de lectura\n");
        // The family help, its topic 544 far below the contents.
        QString help = "<html><body><h1>Contenido</h1>";
        // The 300 paragraphs make the page taller than the window, so that reaching the heading
        // after them has to move the scroll bar off 0.
        for (int i = 0; i < 300; ++i)
            help += QStringLiteral("<p>Relleno %1.</p>").arg(i);
        help += "<h2><a name=\"544\"></a>Cómo resumir</h2></body></html>";
        writeInstallFile("Quivo.chm", help.toUtf8());
        p().oHelp1 = std::make_unique<ui::HelpViewer>(QDir(installDir()).filePath("Quivo.chm"));
    }

    // Returns void because the ASSERT inside needs it.
    void setHooks(const Hooks& h)
    {
        dbf::Table& e = p().tables.ejercici();
        // Makes exercise 1 the current record, which the set calls then change. All six fields are
        // written each time, so nothing of an earlier case's hooks remains.
        ASSERT_TRUE(e.locateNumbers({ { "nEjercicio", 1 } }));
        e.set("cTipoAa", h.spokenKind);
        e.set("cAyuda", h.spokenTarget);
        e.set("cParaAyuda", h.spokenArgument);
        e.set("cTipoAt", h.writtenKind);
        e.set("cAyudT", h.writtenTarget);
        e.set("cParaAyudT", h.writtenArgument);
    }

    // The words the script received, one per entry. No file gives an empty list, which means the
    // program did not run; an empty file would give one empty entry instead. Callers read it
    // straight after the hook, so the program must have ended by then and have had the install
    // folder as its working folder.
    QStringList programOutput()
    {
        QFile f(QDir(installDir()).filePath("salida.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        // Drops the line end of the last echo: "uno\n" becomes "uno" and splits into one entry,
        // not two.
        text.chop(1);
        return text.split('\n');
    }

    // The window is tested first because it is null until help is shown. Scrolling may come only
    // once events run, hence the wait of up to two seconds; any position above 0 passes.
    bool helpAtTopic()
    {
        ui::HelpViewer& help = *p().oHelp1;
        return help.window() && help.window()->isVisible()
            && QTest::qWaitFor([&] { return help.browser()->verticalScrollBar()->value() > 0; }, 2000);
    }

    static std::unique_ptr<FakeDesktop> desktop;
    QStringList called;
};

std::unique_ptr<FakeDesktop> HelpHooks::desktop;

struct HookCase {
    const char* name;
    bool sound;
    Hooks hooks;
    // Runs after the call and reads the traces the hook left.
    std::function<void()> check;
};

// The hook of the sound setting runs, by its kind in either letter case;
// the other hook does not.
TEST_F(HelpHooks, TheHookOfTheSoundSettingRunsByItsKind)
{
    // The closure holds its own copy of the list, as the argument is gone by the time the check
    // runs.
    const auto onlyCalled
        = [this](QStringList expected) { return [this, expected] { EXPECT_EQ(called, expected); }; };
    // Looks at all four traces, so a hook of the wrong kind cannot go unnoticed.
    const auto nothingRan = [this] {
        EXPECT_TRUE(called.isEmpty());
        EXPECT_TRUE(programOutput().isEmpty());
        EXPECT_EQ(p().oHelp1->window(), nullptr);
        EXPECT_TRUE(testsupport::readLines(desktop->viewerLog()).isEmpty());
    };
    const QString second = "AYUDAPRUEBA('segunda')";
    const HookCase cases[] = {
        { "sound on: the first, a call text", true, { "F", "AYUDAPRUEBA('primera')", "", "f", second, "" },
            onlyCalled({ "primera" }) },
        { "sound off: the second", false, { "f", "AYUDAPRUEBA('primera')", "", "f", second, "" },
            onlyCalled({ "segunda" }) },
        { "a program with the words of the argument, no shell", false,
            { "f", "AYUDAPRUEBA('primera')", "", "p", "programas\\AYUDA.SH",
                "uno \"dos tres\" ;touch hackeado" },
            [this] {
                // The quotes join "dos tres" into one word, while ";touch" arrives as plain text.
                // The target was written with a backslash and other letter case, yet has to find
                // Programas/ayuda.sh.
                EXPECT_EQ(programOutput(), (QStringList { "uno", "dos tres", ";touch", "hackeado" }));
                // A shell would have taken the semicolon as the end of a command and created this
                // file.
                EXPECT_FALSE(QFile::exists(QDir(installDir()).filePath("hackeado")));
                EXPECT_TRUE(called.isEmpty());
            } },
        { "the first hook's program", true, { "P", "Programas\\ayuda.sh", "primera", "", "", "" },
            [this] { EXPECT_EQ(programOutput(), QStringList { "primera" }); } },
        { "a document, opened with its program", false, { "", "", "", "A", "", "Documentos\\guia.txt" },
            [] {
                const QStringList opened = testsupport::readLines(desktop->viewerLog());
                // Stops this check before opened[0] is read from an empty list.
                ASSERT_EQ(opened.size(), 1);
                EXPECT_TRUE(opened[0].endsWith("/Documentos/guia.txt")) << opened[0].toStdString();
            } },
        { "the help at a topic", false, { "", "", "", "h", "", "544" },
            [this] { EXPECT_TRUE(helpAtTopic()); } },
        { "no help from the first hook", true, { "h", "", "544", "f", second, "" }, nothingRan },
        { "another kind", false, { "f", "AYUDAPRUEBA('primera')", "", "x", second, "" }, nothingRan },
        { "no kind", true, { "", "AYUDAPRUEBA('primera')", "", "f", second, "" }, nothingRan },
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        called.clear();
        // Otherwise the output of an earlier program case would still be there for nothingRan to
        // find.
        QFile::remove(QDir(installDir()).filePath("salida.txt"));
        desktop->reset();
        // A viewer that has shown help keeps its window, and nothingRan expects none; a new viewer
        // starts without one.
        if (p().oHelp1->window())
            p().oHelp1 = std::make_unique<ui::HelpViewer>(QDir(installDir()).filePath("Quivo.chm"));
        setHooks(c.hooks);
        course::WindowState st;
        st.lSonido = c.sound;
        // An empty text means no error, and that holds too when no hook ran.
        EXPECT_EQ(course::LLAMAAYUDA(p(), st), QString());
        c.check();
    }
}

// Called by name, the hooks act on the course window that is open; what
// fails comes back as the call's error.
TEST_F(HelpHooks, ByNameTheyActOnTheOpenWindow)
{
    // The written hook names a function that does not exist, so the error below shows that this
    // hook was the one chosen.
    setHooks({ "f", "AYUDAPRUEBA('primera')", "", "f", "NOEXISTE()", "" });
    const eval::Result failed = p().evaluator.evaluate("LLAMAAYUDA()"); // no window: sound off
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().message().contains("la función NOEXISTE no existe"))
        << failed.error().message().toStdString();

    course::CourseWindow w(p(), course::WindowOptions { QSize(800, 600), {} });
    course::WindowState& st = w.state();
    // A third top menu with a second item, as a course window may have.
    QMenu sound;
    // CHECA puts its check mark on the second item, so the menu needs two.
    sound.addAction("Ayuda");
    sound.addAction("Sonido");
    st.aMenus[3] = &sound;
    // Each call flips the setting: from off to on, then back to off.
    for (bool expected : { true, false }) {
        ASSERT_TRUE(p().evaluator.evaluate("CHECA()").ok());
        EXPECT_EQ(st.lSonido, expected);
        EXPECT_EQ(sound.actions()[1]->isChecked(), expected);
    }
    // A third flip, made directly on the state, turns the sound on again, so the call by name
    // reaches "primera" and not NOEXISTE.
    course::CHECA(st);
    const eval::Result ran = p().evaluator.evaluate("LLAMAAYUDA()");
    ASSERT_TRUE(ran.ok()) << ran.error().message().toStdString();
    EXPECT_EQ(ran.value().toBool(), true);
    EXPECT_EQ(called, QStringList { "primera" });

    // A program that is not there.
    setHooks({ "p", "Programas\\falta.sh", "", "", "", "" });
    // The sound is still on, so the spoken hook is used. Called directly, the failure comes back
    // as text.
    EXPECT_TRUE(course::LLAMAAYUDA(p(), st).startsWith("No se encontró el programa"));
    // A target that climbs out of the install folder gets a different message, which quotes the
    // path as the hook wrote it.
    setHooks({ "p", "..\\..\\bin\\sh", "-c 'touch fuera'", "", "", "" });
    EXPECT_TRUE(course::LLAMAAYUDA(p(), st).startsWith("No se puede iniciar el programa «..\\..\\bin\\sh»"));
}

} // namespace
