// The supervisor's administration of the three organisation levels, one test
// set run for each level, through the names the menu calls.
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "records/functions.h"
#include "records_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// What differs between the levels: the function the menu calls, the table with its number and name
// fields, the counter and title fields, and two captions. All the tests read these, so a further
// level needs only one more row.
struct Level {
    const char* function;
    const char* table;
    const char* number;
    const char* name;
    const char* counter;
    const char* titleField;
    const char* title;
    // The word the lock question uses for the table. It is separate from the title, which the
    // course sets and which can be anything.
    const char* lockLabel;
};

// The titles here must equal those SetUp gives the course, since run waits for a window with
// exactly that title.
const Level kLevels[] = {
    { "Division", "division", "nDivision", "cDivision", "nUltDiv", "cTitDiv", "Escuela", "División" },
    { "Area", "area", "nArea", "cArea", "nUltAre", "cTitArea", "Grado", "Área" },
    { "Depto", "depto", "nDepto", "cDepto", "nUltDepto", "cTitDepto", "Grupo", "Departamento" },
};

// GoogleTest finds this overload through the namespace of Level and prints the function's name in
// place of the raw bytes of the struct.
void PrintTo(const Level& l, std::ostream* os)
{
    *os << l.function;
}

// The open window, found by its controls.
struct Admin {
    QWidget* window;
    QComboBox* list() const { return window->findChild<QComboBox*>(QStringLiteral("unidades")); }
    QLineEdit* name() const { return window->findChild<QLineEdit*>(QStringLiteral("nombre")); }
    QPushButton* button(const QString& caption) const
    {
        // A missing button is recorded as a failure with its caption, which says more than the
        // null that is returned.
        QPushButton* b = testsupport::buttonNamed(window, caption);
        if (!b)
            ADD_FAILURE() << "no button " << caption.toStdString();
        return b;
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    // What the list's text field shows.
    QString shown() const { return list()->currentIndex() < 0 ? list()->placeholderText() : list()->currentText(); }
    void choose(int entry) const
    {
        // The index alone does not emit activated, so the signal of a user's choice is sent after
        // it.
        list()->setCurrentIndex(entry);
        emit list()->activated(entry);
    }
    void type(const QString& text) const
    {
        // The field may still hold the name of the chosen unit or a refusal message, so it is
        // emptied before typing.
        name()->clear();
        testsupport::typeText(name(), text);
    }
    void enter() const { QTest::keyClick(name(), Qt::Key_Return); }
};

// ProgramFixture is already a test class, so only the parameter interface is added to it;
// TestWithParam would bring in a second test base.
class UnitAdmin : public recordstest::ProgramFixture, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Without this the evaluator would not know the level's function by its name.
        records::registerFunctions(*p);
        // An empty pause keeps the refused lock test from waiting between attempts.
        p->lockPause = [] {};
        addCourse(QStringLiteral("Lectura eficaz"), true, false);
        setCourse({ { "cTitDiv", "Escuela" }, { "cTitArea", "Grado" }, { "cTitDepto", "Grupo" } });
        // The windows open only for a supervisor. One test turns this off again to see the
        // refusal.
        p->session.lSupervisor = true;
        // The demo's own units out of sight.
        dbf::Table& t = units();
        for (t.goTop(); !t.eof(); t.skip())
            t.deleteRecord();
    }

    const Level& level() const { return GetParam(); }
    dbf::Table& units() { return p->tables.table(QLatin1String(level().table)); }
    QString texto(int n) const { return p->session.texto(n); }
    int counter()
    {
        dbf::Table& configur = p->tables.configur();
        // The counters are read from the first record of configur, and the table may have been
        // moved since, so it is positioned before each read.
        configur.goTop();
        return configur.integer(QLatin1String(level().counter));
    }
    void setCounterTo(int n)
    {
        dbf::Table& configur = p->tables.configur();
        configur.goTop();
        configur.set(QLatin1String(level().counter), n);
    }
    // The visible units as {number, name}.
    QStringList stored()
    {
        // Number and name are joined as in "3 Centro", so one comparison covers the order, the
        // numbers and the names, and two units of the same name remain distinct.
        QStringList out;
        dbf::Table& t = units();
        t.forEach([&] {
            out << QStringLiteral("%1 %2").arg(t.integer(QLatin1String(level().number))).arg(
                       t.text(QLatin1String(level().name)));
        });
        return out;
    }

    // Calls the level's window by name, as the menu does, and acts on it.
    bool run(const std::function<void(const Admin&)>& action)
    {
        bool acted = false;
        // Queued before the evaluation, which returns only when the window is done. The title is
        // the one from the parameter, so a window of another level would not be taken for this
        // one.
        testsupport::whenShown(QString::fromUtf8(level().title), [&](QWidget* w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            action(Admin { w });
            acted = true;
            // A window that the action left open is closed here, or the evaluation would not come
            // back.
            if (!static_cast<ui::Window*>(w)->isFinished())
                w->close();
        });
        // For the first level the text evaluated is "Division()". The result is true when the
        // window was opened and ended, false when the session was refused.
        const eval::Result r = p->evaluator.evaluate(QLatin1String(level().function) + QStringLiteral("()"));
        EXPECT_TRUE(r.ok()) << r.error().message().toStdString();
        EXPECT_TRUE(acted) << "the window did not show";
        return r.ok() && r.value().toBool();
    }
};

// Answers the next "Confirmación" question with the button of that caption.
void answer(const QString& caption)
{
    // This must be called before the click that raises the question, because that click does not
    // return until the question has been answered.
    testsupport::whenShown(QStringLiteral("Confirmación"),
        [caption](QWidget* q) { testsupport::clickAsUser(testsupport::buttonNamed(q, caption)); });
}

TEST_P(UnitAdmin, AddsRenamesAndDeletesUnitsStepByStep)
{
    addUnit(QLatin1String(level().table), 1, QStringLiteral("Norte"));
    // The deleted unit sits in the middle, so entry 1 of the list is Centro, number 3, and a
    // position counted over all records would point to the wrong unit.
    addUnit(QLatin1String(level().table), 2, QStringLiteral("Sur"), true);
    addUnit(QLatin1String(level().table), 3, QStringLiteral("Centro"));
    // The counter is one ahead of the highest number in the table. The first unit added must be 5,
    // which shows that the number comes from the counter and not from the table.
    setCounterTo(4);

    const bool ended = run([&](const Admin& a) {
        const QSize desk = ui::desktopSize();
        // The box is centred on the desktop: at 800 by 600 its left edge would be 200 and its top
        // 218.
        EXPECT_EQ(ui::placedBox(a.window), (ui::Box { (desk.width() - 400) / 2.0, (desk.height() - 164) / 2.0, 400, 164 }));
        EXPECT_EQ(a.window->windowTitle(), QString::fromUtf8(level().title));
        EXPECT_FALSE(a.window->windowFlags() & Qt::WindowMaximizeButtonHint);

        // One action with the complete state expected after it. The steps run in one window on one
        // table, so each starts from what the one before left, and inserting or moving a step
        // changes the expectations of those that follow.
        struct Step {
            const char* what;
            std::function<void()> act;
            QStringList entries; // the list after the step
            QStringList stored;  // the table's visible units, number and name
            int counter;
            QString shown;       // the list's text field
            bool chosen;         // a unit is chosen: add off, rename and delete on
            QString name;        // the name field
        };
        // After a change the list has no chosen entry, and its text field shows the unit's name
        // followed by one of these texts.
        const QString added = texto(58), renamed = texto(59), deleted = texto(60);
        const std::vector<Step> steps {
            { "opening: a deleted unit is not listed", [] {}, { "Norte", "Centro" }, { "1 Norte", "3 Centro" }, 4,
                texto(51), false, "" },
            { "adding draws the counter's next number",
                [&] {
                    a.type(QStringLiteral("Oriente"));
                    testsupport::clickAsUser(a.button(texto(52)));
                },
                { "Norte", "Centro", "Oriente" }, { "1 Norte", "3 Centro", "5 Oriente" }, 5, "Oriente" + added,
                false, "" },
            { "a blank name uses up a number and changes nothing else",
                [&] {
                    // The number is drawn before the name is checked: the counter goes from 5 to 6
                    // and no unit is stored, so the next one added is number 7.
                    a.type(QStringLiteral("   "));
                    a.enter();
                },
                { "Norte", "Centro", "Oriente" }, { "1 Norte", "3 Centro", "5 Oriente" }, 6, "Oriente" + added,
                false, "   " },
            { "Enter adds, a name that exists too",
                [&] {
                    a.type(QStringLiteral("Norte"));
                    a.enter();
                },
                { "Norte", "Centro", "Oriente", "Norte" }, { "1 Norte", "3 Centro", "5 Oriente", "7 Norte" }, 7,
                "Norte" + added, false, "" },
            { "choosing an entry chooses the unit it shows, past the deleted one",
                [&] { a.choose(1); }, { "Norte", "Centro", "Oriente", "Norte" },
                { "1 Norte", "3 Centro", "5 Oriente", "7 Norte" }, 7, "Centro", true, "Centro" },
            { "Enter does nothing while a unit is chosen",
                [&] {
                    // The typed text stays in the field, but no unit is added and the counter
                    // stays at 7.
                    a.type(QStringLiteral("Poniente"));
                    a.enter();
                },
                { "Norte", "Centro", "Oriente", "Norte" }, { "1 Norte", "3 Centro", "5 Oriente", "7 Norte" }, 7,
                "Centro", true, "Poniente" },
            { "an empty name is refused and the unit stays chosen",
                [&] {
                    // The refusal text takes the place of the blank in the name field, and the
                    // stored name is unchanged.
                    a.type(QStringLiteral(" "));
                    testsupport::clickAsUser(a.button(texto(53)));
                },
                { "Norte", "Centro", "Oriente", "Norte" }, { "1 Norte", "3 Centro", "5 Oriente", "7 Norte" }, 7,
                "Centro", true, texto(39) },
            { "renaming keeps the number",
                [&] {
                    a.type(QStringLiteral("Centro Histórico"));
                    testsupport::clickAsUser(a.button(texto(53)));
                },
                { "Norte", "Centro Histórico", "Oriente", "Norte" },
                { "1 Norte", "3 Centro Histórico", "5 Oriente", "7 Norte" }, 7, "Centro Histórico" + renamed, false,
                "" },
            { "a deletion answered No changes nothing",
                [&] {
                    // Entry 3 is the second Norte, number 7. Number 1 has the same name, so the
                    // next step can tell which of them was removed.
                    a.choose(3);
                    answer(QStringLiteral("No"));
                    testsupport::clickAsUser(a.button(texto(54)));
                },
                { "Norte", "Centro Histórico", "Oriente", "Norte" },
                { "1 Norte", "3 Centro Histórico", "5 Oriente", "7 Norte" }, 7, "Norte", true, "Norte" },
            { "a deletion answered Sí removes the unit the entry shows, not the first of its name",
                [&] {
                    // The answer No left the unit chosen, so it is deleted without being chosen
                    // again. Number 7 goes and number 1 stays.
                    answer(QStringLiteral("Sí"));
                    testsupport::clickAsUser(a.button(texto(54)));
                },
                { "Norte", "Centro Histórico", "Oriente" }, { "1 Norte", "3 Centro Histórico", "5 Oriente" }, 7,
                "Norte" + deleted, false, "" },
            { "after a deletion Enter adds again, with the next number",
                [&] {
                    // Number 7 is free again but is not reused: the counter moves on to 8.
                    a.type(QStringLiteral("Sur"));
                    a.enter();
                },
                { "Norte", "Centro Histórico", "Oriente", "Sur" },
                { "1 Norte", "3 Centro Histórico", "5 Oriente", "8 Sur" }, 8, "Sur" + added, false, "" },
        };
        for (const Step& step : steps) {
            // The action runs before the trace is set, so the step's name is attached to the
            // checks below and not to a failure inside the action.
            step.act();
            SCOPED_TRACE(step.what);
            EXPECT_EQ(a.entries(), step.entries);
            EXPECT_EQ(stored(), step.stored);
            EXPECT_EQ(counter(), step.counter);
            EXPECT_EQ(a.shown(), step.shown);
            // Adding and changing exclude each other: with a unit chosen only rename and delete
            // are on, with none only add.
            EXPECT_EQ(a.button(texto(52))->isEnabled(), !step.chosen);
            EXPECT_EQ(a.button(texto(53))->isEnabled(), step.chosen);
            EXPECT_EQ(a.button(texto(54))->isEnabled(), step.chosen);
            EXPECT_EQ(a.name()->text(), step.name);
            // The picture is taken at the step whose description begins with this word, so
            // rewording that description would stop it.
            if (QString::fromUtf8(step.what).startsWith(QLatin1String("adding")))
                testsupport::saveScreenshot(a.window, QStringLiteral("unidades-%1").arg(level().table));
        }
        // The button finishes the window itself, so run finds nothing left to close.
        testsupport::clickAsUser(a.button(QStringLiteral("Salir")));
        EXPECT_TRUE(static_cast<ui::Window*>(a.window)->isFinished());
    });
    EXPECT_TRUE(ended);
}

TEST_P(UnitAdmin, TheCloseBoxEndsOnlyThisWindow)
{
    // Any other visible window will do. If closing the level's window ended the program or hid the
    // rest, this one would not stay visible.
    QWidget behind; // the course window, say
    behind.show();
    // Closing by the box counts as a normal end, so the function still returns true.
    EXPECT_TRUE(run([](const Admin& a) { a.window->close(); }));
    EXPECT_TRUE(behind.isVisible());
}

TEST_P(UnitAdmin, AStudentsSessionIsRefused)
{
    p->session.lSupervisor = false;
    QString said;
    testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
        for (QLabel* l : notice->findChildren<QLabel*>())
            said += l->text();
        notice->close();
    });
    // Evaluated directly, since run would wait for a window that must not appear. The refusal is a
    // result of false and not an evaluation error.
    const eval::Result r = p->evaluator.evaluate(QLatin1String(level().function) + QStringLiteral("()"));
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.value().toBool());
    EXPECT_TRUE(said.contains(QStringLiteral("supervisor"))) << said.toStdString();
    EXPECT_EQ(testsupport::findWindow(QString::fromUtf8(level().title)), nullptr);
}

TEST_P(UnitAdmin, DecliningARefusedLockEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Adding a unit needs a lock on the configur record for the counter and one on the unit table.
    // Each pass has one of them held through a second handle and expects the question that belongs
    // to it.
    for (const bool counterLock : { true, false }) {
        EXPECT_EXIT(
            {
                p->end.setHook([this] {
                    // Printed to stderr, where the expectation looks for it after the text of the
                    // question. The exit code must be 0, so a run that went on after the refusal
                    // fails with 1.
                    std::fputs("fin del programa\n", stderr);
                    p->tables.workspace().closeAll();
                    dir.remove();
                });
                // Another copy of the program holds the lock.
                const auto other = dbf::Table::open(
                    counterLock ? p->tables.configur().path() : units().path(), QStringLiteral("otra"));
                ASSERT_TRUE(counterLock ? other->tryLockRecord() : other->tryLockTable());
                testsupport::whenShown(QStringLiteral("Confirmación"), [](QWidget* q) {
                    // The question's text is copied to stderr so that the pattern can check which
                    // lock was reported.
                    for (QLabel* l : q->findChildren<QLabel*>())
                        std::fprintf(stderr, "%s\n", l->text().toUtf8().constData());
                    testsupport::clickAsUser(testsupport::buttonNamed(q, QStringLiteral("No")));
                });
                run([](const Admin& a) {
                    // Opening the window takes neither lock; the addition is what asks for them.
                    a.type(QStringLiteral("Nueva"));
                    a.enter();
                });
                std::fputs("siguió\n", stderr);
                std::exit(1);
            },
            ::testing::ExitedWithCode(0),
            counterLock ? std::string("Configur no puede ser actualizado.*fin del programa")
                        : std::string(level().lockLabel) + " bloqueado.*fin del programa");
    }
}

// The function's name becomes the last part of the test name, as in
// Levels/UnitAdmin.TheCloseBoxEndsOnlyThisWindow/Area. It must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, UnitAdmin, ::testing::ValuesIn(kLevels),
    [](const ::testing::TestParamInfo<Level>& info) { return std::string(info.param.function); });

} // namespace
