/*
 * Turns the student's progress records and the current course into the menus of the course window.
 * iraTree walks acumulad, looks each exercise up in ejercici and groups those on offer by subject
 * and topic. fillIra lists their numbers in aEjeTra and gives the tree to iraItems, whose nested
 * items jump through st.actions.Ira. CreateMenuSystem builds the whole bar and stores aMenus[2]
 * before it calls fillIra, which can later refill that menu alone. The item actions run through
 * runAction and hold p and st by reference, so both must outlive the menus.
 */
#include "course/menu.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/lookups.h"
#include "course/session_end.h"
#include "platform/dbf/guards.h"
#include "platform/ui/menus.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QMenu>
#include <QMenuBar>

namespace course {

namespace {

// An item that calls a function of the program by name, as course data
// does; enabled only when some part of the program has registered it.
ui::MenuItem byName(app::Program& p, WindowState& st, const QString& caption, const QString& function)
{
    // Whether the function is registered is looked up once, here: registering it later leaves this
    // item disabled until the menu is built again.
    ui::MenuItem item { caption, {}, {}, p.registry.function(function) != nullptr };
    // The name is captured by copy, because the parameter it comes from is gone by the time the
    // item is clicked.
    item.action = [&p, &st, function] {
        runAction(st, [&p, &function] {
            // The name is evaluated as a call without arguments: "Division" becomes "Division()".
            const eval::Result r = p.evaluator.evaluate(function + QStringLiteral("()"));
            if (!r.ok())
                common::PanelDiagnostico(r.error().message());
        });
    };
    return item;
}

std::vector<ui::MenuItem> iraItems(app::Program& p, WindowState& st, const std::vector<IraSubject>& tree)
{
    std::vector<ui::MenuItem> subjects;
    for (const IraSubject& s : tree) {
        ui::MenuItem subject { s.caption, {}, {}, true };
        for (const IraTopic& t : s.topics) {
            ui::MenuItem topic { t.caption, {}, {}, true };
            for (const IraEntry& e : t.items) {
                // The item carries its exercise: the jump never has to find it
                // again by the topic's caption.
                ui::MenuItem item { e.caption, {}, {}, bool(st.actions.Ira) };
                // The target is copied into the action: the tree that e belongs to is local to
                // fillIra and is destroyed when that returns, long before a click.
                item.action = [&p, &st, target = e.target] {
                    runAction(st, [&] {
                        // Tested again at the click, since the enabled state above only reflects
                        // the moment the menu was filled.
                        if (st.actions.Ira)
                            st.actions.Ira(p, st, target);
                    });
                };
                topic.items.push_back(std::move(item));
            }
            subject.items.push_back(std::move(topic));
        }
        subjects.push_back(std::move(subject));
    }
    return subjects;
}

} // namespace

std::vector<IraSubject> iraTree(app::Program& p)
{
    dbf::Table& acumulad = p.tables.acumulad();
    dbf::Table& ejercici = p.tables.ejercici();
    // The loop moves both tables, acumulad through continueLocate and ejercici through
    // findExercise; these guards put them back on every way out.
    const dbf::KeepRecord keepProgress(acumulad), keepExercise(ejercici);
    std::vector<IraSubject> tree;
    // Groups are compared by the stored text and only the captions are trimmed, so these two must
    // keep the untrimmed values.
    QString materia, tema; // as stored, trailing blanks included
    for (bool found = findFirstProgress(p); found; found = acumulad.continueLocate()) {
        const int exercise = acumulad.integer(QStringLiteral("nEjercicio"));
        // A record passed over here leaves materia and tema alone, so offered exercises on either
        // side of it still share one submenu.
        if (!findExercise(p, exercise) || !ejercici.logical(QStringLiteral("lIra")))
            continue;
        const QString m = ejercici.get(QStringLiteral("cMateria")).toText();
        const QString t = ejercici.get(QStringLiteral("cTema")).toText();
        // The empty test matters for a first exercise with a blank subject: it would equal the
        // initial materia, and tree.back() below would then be called on an empty vector.
        if (tree.empty() || m != materia) {
            materia = m;
            tema = t;
            // A subject is pushed together with its first topic, so topics.back() below has
            // something to return. Exercises stored as A/x, A/x, A/y, B/y, A/x give the subjects A
            // (x with two items, y with one), B (y) and A again (x).
            tree.push_back({ value::rtrim(m), { { value::rtrim(t), {} } } });
        } else if (t != tema) {
            tema = t;
            tree.back().topics.push_back({ value::rtrim(t), {} });
        }
        IraTopic& topic = tree.back().topics.back();
        const QString caption = ejercici.text(QStringLiteral("cLeccion")) + QStringLiteral(": ")
            + ejercici.text(QStringLiteral("cTitulo"));
        // The position within the topic counts from 1 and is taken before the item is added: the
        // first item gets 0 + 1 = 1, the second 1 + 1 = 2.
        topic.items.push_back({ caption, { topic.caption, int(topic.items.size()) + 1, exercise } });
    }
    return tree;
}

QString courseWindowTitle(const app::Program& p)
{
    const app::Session& s = p.session;
    return s.texto(40) + QStringLiteral(": ") + s.aVariables[7].toText() + QStringLiteral("   ") + s.texto(13)
        + QStringLiteral(": ") + s.aVariables[5].toText();
}

QString exerciseWindowTitle(app::Program& p)
{
    const dbf::Table& e = p.tables.ejercici();
    return value::rtrim(e.text(QStringLiteral("cMateria"))) + QStringLiteral(": ")
        + value::rtrim(e.text(QStringLiteral("cTema"))) + QStringLiteral(": ")
        + value::rtrim(e.text(QStringLiteral("cLeccion")));
}

void fillIra(app::Program& p, WindowState& st)
{
    // Without a menu in this slot, aEjeTra keeps its old contents too.
    QMenu* menu = st.aMenus[2];
    if (!menu)
        return;
    // addItems adds to what the menu holds, so a refill without this step would show the old
    // entries as well.
    menu->clear();
    const std::vector<IraSubject> tree = iraTree(p);
    // aEjeTra is the same tree flattened in menu order: a topic with exercises 5 and 8 followed by
    // one with 12 gives 5, 8, 12. Filling it from the tree used for the items keeps the two in
    // step.
    st.aEjeTra.clear();
    for (const IraSubject& s : tree)
        for (const IraTopic& t : s.topics)
            for (const IraEntry& e : t.items)
                st.aEjeTra.push_back(e.target.exercise);
    ui::addItems(menu, iraItems(p, st, tree));
}

void CreateMenuSystem(app::Program& p, WindowState& st, QMenuBar* bar)
{
    // Slots are emptied first, so one that is not filled below holds no menu from an earlier bar.
    st.aMenus = {};
    st.oMenuB = bar;

    ui::MenuItem archivos { QStringLiteral("~Archivos"), {}, {}, true };
    ui::MenuItem editar { QStringLiteral("~Editar usuarios"), {}, {}, bool(p.hooks.V5) };
    editar.action = [&p, &st] {
        runAction(st, [&] {
            // The argument is read at the click, so it follows a change of aVariables[3] made
            // after the menu was built.
            if (p.hooks.V5)
                p.hooks.V5(p, p.session.aVariables[3].toInt());
            // Whatever the form did: it may have changed the display name.
            if (st.oDlgV1)
                st.oDlgV1->setWindowTitle(courseWindowTitle(p));
        });
    };
    archivos.items.push_back(std::move(editar));
    const dbf::Table& cursos = p.tables.cursos();
    const QString division = cursos.text(QStringLiteral("cTitDiv")).trimmed();
    const QString area = cursos.text(QStringLiteral("cTitArea")).trimmed();
    const QString depto = cursos.text(QStringLiteral("cTitDepto")).trimmed();
    // One blank title is enough to leave the whole submenu out. The trimmed copies serve this test
    // only; the captions below keep leading blanks.
    if (p.session.lSupervisor && !division.isEmpty() && !area.isEmpty() && !depto.isEmpty()) {
        ui::MenuItem grupos { QStringLiteral("~Grupos"), {}, {}, true };
        const QString registrar = QStringLiteral("Registrar ");
        grupos.items.push_back(byName(p, st, registrar + value::rtrim(cursos.text(QStringLiteral("cTitDiv"))),
            QStringLiteral("Division")));
        grupos.items.push_back(byName(p, st,
            registrar + value::rtrim(cursos.text(QStringLiteral("cTitArea"))), QStringLiteral("Area")));
        grupos.items.push_back(byName(p, st,
            registrar + value::rtrim(cursos.text(QStringLiteral("cTitDepto"))), QStringLiteral("Depto")));
        archivos.items.push_back(std::move(grupos));
    }
    ui::MenuItem salida { QStringLiteral("~Salida"), {}, {}, true };
    salida.action = [&p, &st] {
        runAction(st, [&] {
            // Fin gets the program and the window state before the program is told to quit.
            Fin(p, st);
            p.AppQuit();
        });
    };
    archivos.items.push_back(std::move(salida));
    st.aMenus[1] = ui::addMenu(bar, archivos);

    // Added empty and stored first, because fillIra finds the menu through this slot and returns
    // at once when it is null.
    st.aMenus[2] = ui::addMenu(bar, { QStringLiteral("~Ir a"), {}, {}, true });
    fillIra(p, st);

    ui::MenuItem resultados { QStringLiteral("~Resultados"), {}, {}, true };
    resultados.items.push_back(byName(p, st, QStringLiteral("~Bitácora"), QStringLiteral("ArmaTexto")));
    resultados.items.push_back(
        byName(p, st, QStringLiteral("~Concentrado por ejercicio"), QStringLiteral("ArmaResumenT")));
    resultados.items.push_back(
        byName(p, st, QStringLiteral("~Evaluaciones de asimilación"), QStringLiteral("ArmaEvaluaT")));
    st.aMenus[4] = ui::addMenu(bar, resultados);

    ui::MenuItem ayuda { QStringLiteral("~Ayuda"), {}, {}, true };
    ui::MenuItem manual { QStringLiteral("~Manual del usuario"), {}, {}, p.oHelp1 != nullptr };
    manual.action = [&p, &st] {
        runAction(st, [&] {
            // The pointer is tested again because the enabled state was settled when the bar was
            // built.
            if (p.oHelp1)
                p.oHelp1->showContents();
        });
    };
    ayuda.items.push_back(std::move(manual));
    st.aMenus[5] = ui::addMenu(bar, ayuda);
}

} // namespace course
