/*
 * Makes functions and session variables available by name to the expressions evaluated with the
 * program's registry. Each function is entered with its parameter list and a lambda that takes the
 * arguments, numbered from 1, calls the C++ function and wraps the outcome in a Value. Variables
 * are entered as getters. Some lambdas keep references to the program or its session, so both must
 * outlive the registry's use.
 */
#include "app/functions.h"

#include "app/html_browser.h"
#include "app/program.h"
#include "common/dialogs.h"
#include "common/registered_programs.h"
#include "common/sound.h"
#include "common/words.h"

namespace app {

namespace {

using eval::Args;
using eval::Param;
using value::Type;
using value::Value;

// A second line not given shows the first line alone.
QString secondLine(const Args& a, int i)
{
    return a.isGiven(i) ? a.text(i) : QString();
}

// An omitted position becomes nullopt rather than 0, so the panel can tell "not given" from a real
// coordinate.
std::optional<int> position(const Args& a, int i)
{
    return a.isGiven(i) ? std::optional<int>(a.integer(i)) : std::nullopt;
}

// Turns a Qt list into the array type that expressions work with, keeping the order; an empty list
// gives an empty array.
Value texts(const QStringList& list)
{
    value::XArray array;
    for (const QString& s : list)
        array.append(s);
    return array;
}

} // namespace

void registerCommonFunctions(Program& p)
{
    eval::Registry& r = p.registry;
    // These descriptions are shared by the panels below. None is marked Required, so the lambdas
    // ask isGiven about the second line and the position before reading them.
    const Param text1 { QStringLiteral("cLinea1"), Type::Text };
    const Param text2 { QStringLiteral("cLinea2"), Type::Text };
    const Param y { QStringLiteral("nY"), Type::Number };

    r.addFunction(QStringLiteral("PanelDiagnostico2"), { text1, text2, y }, [](const Args& a) {
        return Value(common::PanelDiagnostico2(a.text(1), secondLine(a, 2), position(a, 3)));
    });
    r.addFunction(QStringLiteral("PanelDiagnostico1"), { { QStringLiteral("cTexto"), Type::Text }, y },
        [](const Args& a) { return Value(common::PanelDiagnostico1(a.text(1), position(a, 2))); });
    r.addFunction(QStringLiteral("PanelMensa"), { text1, text2, y },
        [](const Args& a) { return Value(common::PanelMensa(a.text(1), secondLine(a, 2), position(a, 3))); });
    r.addFunction(QStringLiteral("FUNCPRUEBA"), { { QStringLiteral("cTexto"), Type::Text } },
        [](const Args& a) { return Value(common::FUNCPRUEBA(a.text(1))); });
    r.addFunction(QStringLiteral("AZAR"), { { QStringLiteral("n"), Type::Number, Param::Required } },
        [&p](const Args& a) {
            // The result carries as many decimals as the argument was given with, and the same
            // count goes to the generator, so value and display agree.
            const int decimals = a.decimals(1);
            return Value(p.random.AZAR(a.number(1), decimals), decimals);
        });

    // Outside a drill or evaluation window there is no engine state: each call
    // cuts its own text.
    r.addFunction(QStringLiteral("FRASESANT"),
        { { QStringLiteral("cTexto"), Type::Text }, { QStringLiteral("nLon"), Type::Number } },
        [](const Args& a) {
            common::WordSplitState state;
            return texts(common::FRASESANT(state, a.text(1), a.integer(2)));
        });
    r.addFunction(QStringLiteral("TRAEFRASEANT"),
        { { QStringLiteral("cTex"), Type::Text }, { QStringLiteral("nLon"), Type::Number } },
        [](const Args& a) {
            // TRAEFRASEANT works on a named local copy; whatever it does to rest ends with the
            // call, and the expression receives only the returned text.
            QString rest = a.text(1);
            return Value(common::TRAEFRASEANT(rest, a.integer(2)));
        });

    r.addFunction(QStringLiteral("MessageBeep"), { { QStringLiteral("nTipo"), Type::Number } },
        [](const Args& a) { return Value(common::MessageBeep(a.integer(1))); });
    r.addFunction(QStringLiteral("waveOutGetNumDevs"), {},
        [](const Args&) { return Value(common::waveOutGetNumDevs()); });
    r.addFunction(QStringLiteral("QUERYREGISTRY"),
        { { QStringLiteral("nRaiz"), Type::Number }, { QStringLiteral("cSubClave"), Type::Text },
            { QStringLiteral("cValor"), Type::Text } },
        [](const Args& a) { return Value(common::QUERYREGISTRY(a.number(1), a.text(2), a.text(3))); });

    // The second parameter lets calls with two arguments through, but its value is not used. The
    // expression gets an empty Value back.
    r.addFunction(QStringLiteral("HTMLBrowser"),
        { { QStringLiteral("cDireccion"), Type::Text }, { QStringLiteral("x") } }, [&p](const Args& a) {
            HTMLBrowser(p, a.text(1));
            return Value();
        });
    // Course data holds no error objects: called by name it writes nothing.
    r.addFunction(
        QStringLiteral("ErrorSys1"), { { QStringLiteral("e") } }, [](const Args&) { return Value(false); });

    // The getters read the session at each evaluation, so a variable set after registration, at
    // login for instance, is seen without registering again.
    Session& s = p.session;
    // The list { 12 } names the slot that holds the password and must not come out in an
    // expression's result; a slot moved in aVariables has to be moved here too.
    r.addVariable(QStringLiteral("aVariables"), [&s] { return Value(s.aVariables); }, { 12 });
    r.addVariable(QStringLiteral("aAcumulados"), [&s] { return Value(s.aAcumulados); });
    r.addVariable(QStringLiteral("nIdioma"), [&s] { return Value(s.nIdioma); });
    r.addVariable(QStringLiteral("lSupervisor"), [&s] { return Value(s.lSupervisor); });
}

} // namespace app
