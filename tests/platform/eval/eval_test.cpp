/*
 * Drives the expression evaluator through a fixture that registers functions and variables,
 * evaluates texts and compares the values, causes and positions that come back. Step functions
 * share a recorder that writes each call into lastCall, so a test can read how the arguments
 * arrived. Variables are getters over fixture members, so a test changes a member and evaluates
 * again to see the effect. Many expected values are written in the notation of describe(), which
 * tells 2.5 from 2.50 and a text from a number. GoogleTest builds a new fixture for each TEST_F,
 * so functions added or members changed in one test do not reach the next.
 */
#include "platform/eval/evaluator.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

using namespace eval;
using value::Type;
using value::Value;
using value::XArray;

namespace {

// A small program: step functions that record what reaches them, a stand-in
// for the progress columns, and session variables with a password slot.
class EvalTest : public ::testing::Test {
protected:
    // The evaluator is built on a registry that is still empty. Whatever is registered later, here
    // or inside a test, is found when a text is evaluated.
    EvalTest()
        : evaluator(registry, [this] { return exact; })
    {
        // Writes the call as Name(a|b|-), with "-" for an argument not given. Positions start at 1
        // and stop at count(), so omitted arguments count only when a comma marks their place. It
        // answers true, which the call test checks as the value of the whole text.
        auto record = [this](const Args& a) {
            QStringList seen;
            for (int i = 1; i <= a.count(); ++i)
                seen << (a.isGiven(i) ? a.value(i).describe() : QStringLiteral("-"));
            lastCall = a.function() + QLatin1Char('(') + seen.join(QLatin1Char('|')) + QLatin1Char(')');
            return Value(true);
        };
        // These parameters carry a name but no type. The recorder can therefore be reached with
        // whatever the text supplies, while V6 and AZAR below also have their types checked.
        std::vector<Param> drill;
        for (const char* name : { "nMinutos", "cTipo", "cModo", "cFuente", "cArchivo", "nFrecuencia",
                 "nExposicion", "nBloque", "cLetra", "x10", "lFondo", "cColorFondo", "cColorLetra",
                 "cColorResalte", "x15", "nArriba", "nAbajo", "nIzquierda", "nDerecha" })
            drill.emplace_back(QString::fromLatin1(name));
        registry.addFunction("AbreEjercicios", drill, record);
        registry.addFunction("V6", { { "cArchivo", Type::Text }, { "nVelocidad", Type::Number } }, record);
        registry.addFunction("HISTORIA", {}, record);
        registry.addFunction("Marca", { { "x" }, { "nMinutos" }, { "nFuente" }, { "lClave" } }, record);
        registry.addFunction("EP", { { "nMaximo" }, { "cUnidad" }, { "cTitulo" } }, record);
        registry.addFunction("AZAR", { { "n", Type::Number, Param::Required } }, record);
        // Stands in for a results table in which only exercise 12 was attempted: column 1 holds a
        // date as text and the others 85. The column is checked first, so column 40 fails whatever
        // the exercise. The 2 passed to Failure makes the error point at the second argument: in
        // "Ejercicio(12, 40) > 0" that is position 15, where the 40 begins.
        registry.addFunction("Ejercicio",
            { { "e", Type::Number, Param::Required }, { "n", Type::Number, Param::Required } },
            [](const Args& a) -> Value {
                const int column = a.integer(2);
                if (column < 1 || column > 29)
                    throw Failure(QStringLiteral("la columna %1 no existe").arg(column), 2);
                if (a.integer(1) != 12) // never attempted: the column's empty value
                    return column == 1 ? Value(QString()) : Value(0);
                return column == 1 ? Value("18/04/2007") : Value(85);
            });
        // Hands its argument back unchanged, so that a test can pass a value or a whole array
        // through a call and go on working with the result.
        registry.addFunction("Ve", { { "x" } }, [](const Args& a) { return a.value(1); });
        // Falla reports an error in the way a function is meant to, and Lanza below throws an
        // ordinary exception. Both must end as an error Result, with different wording: "no pudo
        // responder" for the first, "falló" for the second.
        registry.addFunction(
            "Falla", {}, [](const Args&) -> Value { throw Failure("no hay tabla de avance"); });
        registry.addFunction(
            "Lanza", {}, [](const Args&) -> Value { throw std::runtime_error("vector::at"); });

        // Slots are numbered from 1 here as in the texts, so aVariables[4] is the same element in
        // both. The error cases rely on the size of 30: index 31 and index 0 are both out of
        // range.
        aVariables = XArray(30);
        aVariables[4] = Value("Ana");
        aVariables[12] = Value("secreto");
        aVariables[19] = Value(70);
        // The getter returns the array with the password still in it. The list { 12 } is what
        // marks that slot to be hidden from expressions.
        registry.addVariable("aVariables", [this] { return Value(aVariables); }, { 12 });
        registry.addVariable("lPendiente", [this] { return Value(lPendiente); });
        // Builds { { NIL, NIL }, { 3, { 4 } } }, so aNested[2][1] is 3 and aNested[2][2][1] is 4.
        // The getter captures it by value because the local array ends with the constructor.
        XArray inner, deeper;
        deeper.append(4);
        inner.append(3);
        inner.append(deeper);
        XArray nested;
        nested.append(XArray(2));
        nested.append(inner);
        registry.addVariable("aNested", [nested] { return Value(nested); });
    }

    // Evaluates a text that is expected to succeed. It uses EXPECT because GoogleTest's ASSERT
    // macros can only stand in functions that return void. The error is read only when there is
    // one.
    Value valueOf(const QString& text)
    {
        const Result r = evaluator.evaluate(text);
        EXPECT_TRUE(r.ok()) << text.toStdString() << ": "
                            << (r.ok() ? "" : r.error().message().toStdString());
        return r.value();
    }

    // The registry must stay above the evaluator: members are built in the order of declaration,
    // and the evaluator's constructor takes the registry.
    Registry registry;
    Evaluator evaluator;
    // Read through the callback given to the evaluator, so a change applies from the next
    // evaluation.
    bool exact = false;
    bool lPendiente = false;
    XArray aVariables;
    QString lastCall;
};

// Function names match without regard to case, and the recorder shows them as registered:
// "historia ( )" arrives as HISTORIA().
TEST_F(EvalTest, CallFormsReachTheFunctionWithTheirArguments)
{
    struct Case {
        const char* text;
        const char* call;
    };
    // NIL written as an argument counts as not given. A comma opens a further place even with
    // nothing after it, so "marca(1,)" has two arguments while "HISTORIA()" has none. Decimals are
    // kept as written, so 2.50 and 2.5 arrive differently. In the last case Ejercicio and Ve do
    // not record, so lastCall holds only the outer EP call with their results: 85 and "Título".
    const Case cases[] = {
        { R"(AbreEjercicios(5,"SERIES",,,"x.txt",1,0.4))",
            R"(AbreEjercicios(5|"SERIES"|-|-|"x.txt"|1|0.4))" },
        { "V6('lectura.txt',250)", R"(V6("lectura.txt"|250))" },
        { "HISTORIA()", "HISTORIA()" },
        { "  historia ( ) ", "HISTORIA()" },
        { "Marca(nil,.t.,,.F.)", "Marca(-|.T.|-|.F.)" },
        { "marca(1,)", "Marca(1|-)" },
        { "Marca(,)", "Marca(-|-)" },
        { R"(Marca( "a b" , 'dijo "sí"' ))", R"(Marca("a b"|"dijo "sí""))" },
        { "AZAR(2.50)", "AZAR(2.50)" },
        { "AZAR(2.5)", "AZAR(2.5)" },
        { "AZAR(-3)", "AZAR(-3)" },
        { "AZAR(+7)", "AZAR(7)" },
        { "AZAR(.5)", "AZAR(0.5)" },
        { "EP(Ejercicio(12,5), 'P.P.M.', Ve(\"Título\"))", R"(EP(85|"P.P.M."|"Título"))" },
    };
    for (const Case& c : cases) {
        // Without this, a text that never reached its function could pass on the call left by the
        // case before.
        lastCall.clear();
        EXPECT_EQ(valueOf(QString::fromUtf8(c.text)).toBool(), true) << c.text;
        EXPECT_EQ(lastCall, QString::fromUtf8(c.call)) << c.text;
    }
    // The bound's precision follows the decimals written.
    registry.addFunction(
        "AZAR", { { "n", Type::Number } }, [](const Args& a) { return Value(a.decimals(1)); });
    // The second registration of AZAR has taken the place of the recorder, so the value is now the
    // number of decimals instead of true.
    EXPECT_EQ(valueOf("AZAR(2.50)").toInt(), 2);
    EXPECT_EQ(valueOf("AZAR(2.5)").toInt(), 1);
    EXPECT_EQ(valueOf("AZAR(10)").toInt(), 0);
}

// A NIL argument and a position past the end behave alike: both give the fallback, or NIL when
// none is passed. Positions 7, 11 and 19 lie beyond the five arguments built here.
TEST(Args, NotGivenArgumentsTakeTheFallback)
{
    const Args a("AbreEjercicios", { Value(5), Value(), Value("SERIES"), Value(2.50, 2), Value(1e300) });
    EXPECT_EQ(a.count(), 5);
    EXPECT_EQ(a.integer(1, 9), 5);
    EXPECT_FALSE(a.isGiven(2));
    EXPECT_EQ(a.text(2, "PAGINA"), "PAGINA");
    EXPECT_EQ(a.number(7, 0.4), 0.4); // missing at the end
    EXPECT_TRUE(a.logical(11, true));
    EXPECT_TRUE(a.value(19).isNil());
    EXPECT_EQ(a.text(3), "SERIES");
    EXPECT_EQ(a.number(4), 2.5);
    EXPECT_EQ(a.decimals(4), 2);
    EXPECT_EQ(a.integer(5), INT_MAX); // held to the range, not undefined
}

TEST_F(EvalTest, OperatorsFollowXBasePrecedence)
{
    struct Case {
        const char* text;
        const char* value;
    };
    // Decimals are part of the expected result. A sum keeps the larger count (2.50+1 is 3.50), a
    // product adds them (1.5*1.5 is 2.25), and a division shows two only when it is not whole (7/2
    // is 3.50, 8/2 is 4). Several rows fail if the grouping changes: ".T. .OR. .F. .AND. .F."
    // would be false if read from left to right, and "10-4-3" would be 9 if read from the right.
    // Subtracting texts moves the trailing spaces of the first to the end.
    const Case cases[] = {
        { "1+2*3", "7" },
        { "(1+2)*3", "9" },
        { "10-4-3", "3" },
        { "-2*3", "-6" },
        { "2*-3", "-6" },
        { "7%4", "3" },
        { "7/2", "3.50" },
        { "8/2", "4" },
        { "2.50+1", "3.50" },
        { "1.5*1.5", "2.25" },
        { ".5+1", "1.5" },
        { "- -2", "2" },
        { ".T. .OR. .F. .AND. .F.", ".T." },
        { "(.T. .OR. .F.) .AND. .F.", ".F." },
        { ".NOT. .T. .OR. .T.", ".T." },
        { ".not. 1 = 2", ".T." },
        { "! 1 > 2", ".T." },
        { "1 = 1 .and. 2 # 3", ".T." },
        { ".T. = .NOT. .F.", ".T." },
        { "!.f..and..t.", ".T." },
        { "1 <> 2", ".T." },
        { "1 != 1", ".F." },
        { "1 # 1", ".F." },
        { "2 <= 2", ".T." },
        { "3 >= 4", ".F." },
        { "1 < 2 = .T.", ".T." },
        { R"("ab"+"cd")", R"("abcd")" },
        { R"("ab  "-"cd")", R"("abcd  ")" },
        { R"("ab" + "cd" $ "xabcdx")", ".T." },
        { R"("ell" $ "hello")", ".T." },
        { R"("xy" $ "hello")", ".F." },
        { R"("" $ "hello")", ".F." },
        { "nil = NIL", ".T." },
        { "NIL == 5", ".F." },
        { "5 != nil", ".T." },
        { "aNested[2][2][1]", "4" },
        { "aNested[2,1]", "3" },
        { "aNested[1][2]", "NIL" },
        { "Ve(aNested)[2][1] * 2", "6" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(QString::fromUtf8(c.text)).describe(), QString::fromUtf8(c.value)) << c.text;
}

TEST_F(EvalTest, ConditionsReadTheVariablesAtEachEvaluation)
{
    // Parsed once and evaluated twice. The expression keeps the names and not their values, so
    // setting lPendiente turns the same object from true to false, although 85 >= 70 still holds.
    const Expression e = Expression::parse("Ejercicio(12,5) >= 70 .AND. .NOT. lPendiente");
    ASSERT_TRUE(e.isValid());
    EXPECT_TRUE(evaluator.condition(e).value().toBool());
    lPendiente = true;
    EXPECT_FALSE(evaluator.condition(e).value().toBool());

    struct Case {
        const char* text;
        bool holds;
    };
    // These run with lPendiente still true from the step above. The third case needs it, since
    // Ejercicio(12,5) is 85 and not below 50. Exercise 3 was never attempted, so its columns give
    // their empty values.
    const Case cases[] = {
        { "aVariables[19] > 0", true },
        { "AVARIABLES[19] > 80", false },
        { "lpendiente .OR. Ejercicio(12,5) < 50", true },
        { "Ejercicio(3,8) = 0 .AND. Ejercicio(3,1) == ''", true },
        { "Ejercicio(12,1) = '18/04/2007'", true },
        { ".F. .AND. Falla()", false }, // the right side is not evaluated
        { ".T. .OR. Falla()", true },
    };
    for (const Case& c : cases) {
        const Result r = evaluator.condition(QString::fromUtf8(c.text));
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().message().toStdString();
        EXPECT_EQ(r.value().toBool(), c.holds) << c.text;
    }
}

TEST_F(EvalTest, TextEqualityFollowsTheExactSetting)
{
    struct Case {
        const char* text;
        bool inexact, exact;
    };
    // With the setting off, "=" holds when the left text begins with the right one, so swapping
    // PEREZ and PER changes the answer. With it on, the whole texts must match except for trailing
    // spaces. "==" ignores the setting and counts the spaces too. "<=" follows the same equality,
    // which is why "abc" <= "ab" holds only with the setting off.
    const Case cases[] = {
        { R"("PEREZ" = "PER")", true, false },
        { R"("PER" = "PEREZ")", false, false },
        { R"("ab  " = "ab")", true, true },
        { R"("PEREZ" = "")", true, false },
        { R"("PEREZ" != "PER")", false, true },
        { R"("PEREZ" <> "PER")", false, true },
        { R"("PEREZ" == "PER")", false, false },
        { R"("ab" == "ab  ")", false, false },
        { R"(aVariables[4] = "An")", true, false },
        { R"("Ana" == aVariables[4])", true, true },
        { R"("abc" <= "ab")", true, false },
    };
    for (const Case& c : cases) {
        for (bool on : { false, true }) {
            exact = on;
            const Result r = evaluator.condition(QString::fromUtf8(c.text));
            ASSERT_TRUE(r.ok()) << c.text;
            EXPECT_EQ(r.value().toBool(), on ? c.exact : c.inexact)
                << c.text << (on ? " (exact on)" : " (exact off)");
        }
    }
}

TEST_F(EvalTest, ThePasswordSlotIsNeverReadable)
{
    // The hidden slot gives a blank text and no error, so conditions that mention it still
    // evaluate.
    EXPECT_EQ(valueOf("aVariables[12]").describe(), R"("")");
    EXPECT_FALSE(valueOf(R"(aVariables[12] = "secreto")").toBool());
    EXPECT_FALSE(valueOf(R"("secreto" $ Ve(aVariables)[12])").toBool());

    // Passing the whole array through a function must not get round the hiding, so the slot is
    // looked at again in the array that comes out.
    const XArray seen = valueOf("Ve(aVariables)").toArray();
    ASSERT_EQ(seen.size(), 30);
    EXPECT_EQ(seen[12].toText(), "");
    EXPECT_EQ(seen[4].toText(), "Ana");
    EXPECT_FALSE(seen.sameAs(aVariables)); // a copy; the session keeps its password
    EXPECT_EQ(aVariables[12].toText(), "secreto");

    // A text plus a number fails on its types. The message has to explain that without quoting the
    // stored value.
    const Result r = evaluator.evaluate("aVariables[12] + 1");
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error().message().contains("secreto"));
}

TEST_F(EvalTest, ErrorsNameThePlaceAndTheCause)
{
    struct Case {
        const char* text;
        int position;
        const char* cause;
    };
    // Positions count from 1, and an error at the end of the text lies one past its last
    // character: "1 +" has three characters and gives 4. Operator errors point at the operator,
    // index errors at the index and type errors at the argument. A missing argument points at the
    // comma that follows its empty place, or at the function name when the parentheses are empty.
    const Case cases[] = {
        // texts that do not parse
        { "", 1, "el texto está vacío" },
        { "AbreEjercicios(5,", 18, "falta «)» para cerrar «(» de la posición 15; hay el final del texto" },
        { "V6('lectura.txt'", 17, "falta «)» para cerrar «(» de la posición 3; hay el final del texto" },
        { "aVariables[3", 13, "falta «]» para cerrar «[» de la posición 11; hay el final del texto" },
        { "V6(\"lectura.txt,250)", 4, "falta la comilla que cierra el texto que empieza aquí" },
        { "1 +", 4, "el texto termina donde se esperaba un valor" },
        { "(1, 2)", 3, "falta «)» para cerrar «(» de la posición 1; hay «,»" },
        { "HISTORIA() HISTORIA()", 12, "sobra «HISTORIA» después de una expresión completa" },
        { "1 * ) ", 5, "se esperaba un valor y hay «)»" },
        { "x := 1", 3, "no se admite la asignación (:=)" },
        { "&cMacro", 1, "no se admite la expansión de macros (&)" },
        { "Ve({|| Falla()})", 4, "no se admiten bloques de código ni arreglos escritos entre llaves" },
        { "1 @ 2", 3, "el carácter «@» no se admite aquí" },
        { "1 .Y. 2", 3, "«.Y.» no es un operador ni un valor lógico" },
        { "1 . 2", 3, "el punto está fuera de lugar" },
        // names that are not registered
        { "FOO(1)", 1, "la función FOO no existe" },
        { "HISTORIA() .AND. Run('rm')", 18, "la función Run no existe" },
        { "lPendiente .OR. cDirUsu = ''", 17, "la variable cDirUsu no existe" },
        // arguments
        { "V6('a.txt', 250, 3)", 18, "la función V6 recibe como mucho 2 argumentos y tiene 3" },
        { "HISTORIA(1)", 10, "la función HISTORIA no recibe argumentos y tiene 1" },
        { "V6(250, 'a.txt')", 4,
            "el argumento 1 (cArchivo) de la función V6 debe ser un texto y es un número" },
        { "Ejercicio(, 5)", 11, "falta el argumento 1 (e) de la función Ejercicio" },
        { "AZAR()", 1, "falta el argumento 1 (n) de la función AZAR" },
        // indexes
        { "aVariables[31] > 0", 12, "el índice 31 está fuera del arreglo, que tiene 30 elementos" },
        { "aVariables[0]", 12, "el índice 0 está fuera del arreglo, que tiene 30 elementos" },
        { "aVariables['3']", 12, "el índice debe ser un número y es un texto" },
        { "lPendiente[1]", 11, "solo un arreglo lleva índice, y aquí hay un valor lógico" },
        // values of the wrong type
        { "Ejercicio(12,5) >= '70'", 17, "no se puede comparar un número con un texto" },
        { "aVariables[4] = 1", 15, "no se puede comparar un texto con un número" },
        { "1 + 'a'", 3, "no se puede aplicar «+» a un número y un texto" },
        { "'a' * 'b'", 5, "no se puede aplicar «*» a un texto y un texto" },
        { "1 $ 'a1'", 3, "no se puede comparar un número con un texto" },
        { "aNested < aNested", 9, "no se puede aplicar «<» a un arreglo y un arreglo" },
        { ".NOT. 5", 1, "«.NOT.» se aplica a valores lógicos y aquí hay un número" },
        { "1 .and. .T.", 3, "«.and.» se aplica a valores lógicos y aquí hay un número" },
        { "-'a'", 1, "el signo «-» se aplica a números y aquí hay un texto" },
        { "1 / (2 - 2)", 3, "división entre cero" },
        { "5 % 0", 3, "división entre cero" },
        // functions that report an error
        { "Falla()", 1, "la función Falla no pudo responder: no hay tabla de avance" },
        { "Ejercicio(12, 40) > 0", 15, "la función Ejercicio no pudo responder: la columna 40 no existe" },
        { "Lanza()", 1, "la función Lanza falló: vector::at" },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const Result r = evaluator.evaluate(text);
        // ASSERT stops here if a text evaluates after all, because the checks below read the
        // error.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().text, text);
        EXPECT_EQ(r.error().position, c.position) << c.text;
        EXPECT_EQ(r.error().cause.toStdString(), c.cause) << c.text;
    }

    // A "%1" in the text is shown as written, not filled in.
    const Result r = evaluator.evaluate("HISTORIA() .AND. foo('%1')");
    EXPECT_EQ(r.error().message().toStdString(),
        "Error en el texto «HISTORIA() .AND. foo('%1')» en la posición 18: la función foo no existe");
    // The caret stands under position 18, so 17 spaces come before it.
    EXPECT_EQ(r.error().caret().toStdString(), "HISTORIA() .AND. foo('%1')\n                 ^");
    // evaluate() would accept the 85 this gives; condition() also demands a logical value.
    const Result c = evaluator.condition("Ejercicio(12,5)");
    EXPECT_EQ(c.error().cause, "la condición debe dar un valor lógico y da un número");
}

TEST_F(EvalTest, NumbersBeyondRangeAreErrors)
{
    // 400 digits exceed the largest double, about 1.8e308, so the literal itself is refused. The
    // message quotes only its first digits.
    const QString huge = QString(400, QLatin1Char('9'));
    Result r = evaluator.evaluate(huge);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().cause.startsWith("el número «99999999999999999999…» está fuera de rango"));
    // Each factor is 1e300 and fits in a double, but the product would be 1e600, so the error
    // comes from the operator and not from a literal.
    r = evaluator.evaluate("1" + QString(300, QLatin1Char('0')) + " * 1" + QString(300, QLatin1Char('0')));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().cause, "el resultado de «*» está fuera de rango");
}

TEST_F(EvalTest, DeepNestingIsRefusedNotOverflowed)
{
    const int n = 100000;
    // Each text nests through a different construct, so a limit missing from one of them shows up
    // here. Chains count as well: in 1+1+1 every further operator adds a level, although no
    // parenthesis is written.
    const QString deep[] = {
        QString(n, QLatin1Char('(')) + "1" + QString(n, QLatin1Char(')')),
        QString(n, QLatin1Char('-')) + "1",
        "1" + QString("+1").repeated(n),
        QString(".NOT. ").repeated(n) + ".T.",
        QString("Ve(").repeated(n) + "1" + QString(n, QLatin1Char(')')),
        QString("aNested[").repeated(n) + "1" + QString(n, QLatin1Char(']')),
        QString("lPendiente .AND. ").repeated(n) + ".T.",
    };
    for (const QString& text : deep) {
        const Result r = evaluator.evaluate(text);
        ASSERT_FALSE(r.ok()) << text.left(20).toStdString();
        EXPECT_EQ(r.error().cause, QString("la expresión está anidada a más de %1 niveles").arg(maxDepth));
    }
    // The innermost value takes one level itself, so maxDepth - 1 wrappers are the most that fit.
    const int fits = maxDepth - 1;
    EXPECT_EQ(valueOf(QString(fits, QLatin1Char('(')) + "1" + QString(fits, QLatin1Char(')'))).toInt(), 1);
    EXPECT_EQ(valueOf(QString("Ve(").repeated(fits) + "2" + QString(fits, QLatin1Char(')'))).toInt(), 2);
    // The result is -3 only while the number of signs is odd, that is, while maxDepth is even.
    EXPECT_EQ(valueOf(QString(fits, QLatin1Char('-')) + "3").toInt(), -3);
    EXPECT_EQ(valueOf("0" + QString("+1").repeated(fits)).toInt(), fits);
}

TEST_F(EvalTest, ATextThatEvaluatesItselfEndsWithAnError)
{
    // As deep as a text may be, at every level of evaluation.
    const int deep = maxDepth - 2;
    const QString text = QString(deep, QLatin1Char('(')) + "Otra()" + QString(deep, QLatin1Char(')'));
    // Evaluates the text that called it, so each evaluation starts another until the limit on
    // nested evaluations refuses one. The inner cause is thrown again as a Failure, and every
    // level on the way out puts its own "la función Otra…" in front. That is why the test looks
    // only at the end of the cause.
    registry.addFunction("Otra", {}, [this, text](const Args&) -> Value {
        const Result inner = evaluator.evaluate(text);
        if (!inner.ok())
            throw Failure(inner.error().cause);
        return inner.value();
    });
    const Result r = evaluator.evaluate(text);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().cause.endsWith("hay más de 16 evaluaciones anidadas; un texto se llama a sí mismo"))
        << r.error().cause.toStdString();
}

} // namespace
