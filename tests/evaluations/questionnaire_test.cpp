// The questionnaire without its windows: set-up, answers, grading, score,
// countdown and close.
#include "app/session.h"
#include "course/result_file.h"
#include "evaluations/evaluation_window.h"
#include "evaluations/questionnaire.h"
#include "evaluations/questionnaire_close.h"
#include "evaluations/questionnaires.h"
#include "question_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using evaltest::Q;
using evaltest::written;
using evaluations::Finish;
using evaluations::Mark;
using evaluations::Questionnaire;

// The question asked as number j that stands in that record.
int askedAs(const Questionnaire& q, int recNo)
{
    // The result counts from 1, as nSecEv2 does, so callers subtract 1 to index the rows. 0 says
    // that the question was not drawn among those asked.
    for (size_t j = 0; j < q.asked.size(); ++j)
        if (q.asked[j].recNo == recNo)
            return int(j) + 1;
    return 0;
}

// Answers every question of the first pass "Sí" and notes what it asked.
struct Asked {
    // Two entries per question put to the student, so an empty list proves that nothing was asked.
    QStringList lines;
    bool answer = true;
    evaluations::Ask ask()
    {
        // Captures this, so the Asked object has to live as long as the function it hands out.
        return [this](const QString& l1, const QString& l2) {
            lines << l1 << l2;
            return answer;
        };
    }
};

class QuestionnaireSetup : public evaltest::Questions {};

// Five records belong to questionnaire 7 of course 1 without being deleted or invalid for every
// form, or are there to be left out: only a, b and c can be asked, and c only when five options
// are offered.
TEST_F(QuestionnaireSetup, AsksTheQuestionsOfItsCourseAndQuestionnaireAtMostNBloquesPre)
{
    const int a = add({});
    add({.course = 2}); // another course, the same questionnaire number
    add({.nEvalua = 8});
    const int b = add(written());
    const int c = add({.buena = 4}); // the three options do not offer it
    add({.buena = 0}); // no form offers it
    // A deleted question must not be read, although its course and questionnaire numbers fit.
    p().tables.evalua2().goTo(add({}));
    p().tables.evalua2().deleteRecord();

    struct Case {
        int nBloquesPre, options;
        std::vector<int> records; // the questions asked, in any order
    };
    // An empty list stands for a limit below the number of usable questions: the count must then
    // equal nBloquesPre, and which questions are asked is left to the shuffle.
    for (const Case& t : {Case{5, 5, {a, b, c}}, Case{5, 3, {a, b}}, Case{2, 5, {}}, Case{1, 3, {}}}) {
        const Questionnaire q = make(t.nBloquesPre, t.options);
        ASSERT_EQ(q.count(), t.records.empty() ? t.nBloquesPre : int(t.records.size()));
        // aAzar keeps every usable question, also those beyond the limit: 3 with five options, 2
        // with three.
        EXPECT_EQ(int(q.aAzar.size()), t.options == 5 ? 3 : 2) << "every question is drawn";
        for (int r : t.records)
            EXPECT_GT(askedAs(q, r), 0) << "record " << r;
        EXPECT_EQ(q.counterText(1), "Pregunta 1 de " + QString::number(q.count()));
        EXPECT_EQ(q.aRespuestas.size(), size_t(q.count()));
        EXPECT_EQ(q.aRespuestasT.size(), size_t(q.count()));
        // The rows and the selections run parallel to the asked questions, one entry for each,
        // with a blank as the selection not yet made.
        EXPECT_EQ(q.aSelecciones, QStringList(q.count(), " "));
    }
    EXPECT_TRUE(evaluations::readQuestions(p().tables.evalua2(), 3, 7, 5).empty());
}

TEST_F(QuestionnaireSetup, ShufflesByKeysFromTheSeedKeepingTheRecordOrderOfEqualKeys)
{
    // AZAR(6) from the seed 0 gives 6, 2, 4, 0, 1, 2: keys 6, 2, 4, 1, 1, 2.
    std::vector<int> r;
    for (int i = 0; i < 6; ++i)
        r.push_back(add({}));
    const Questionnaire q = make(6);
    // The draw of 0 becomes key 1, so r[3] ties with r[4] and stays before it by record order;
    // r[1] and r[5] tie at 2 in the same way. A sort that is not stable could swap them.
    const std::vector<evaluations::Drawn> drawn{{r[3], 1}, {r[4], 1}, {r[1], 2}, {r[5], 2}, {r[2], 4}, {r[0], 6}};
    EXPECT_EQ(q.aAzar, drawn);
    for (size_t j = 0; j < drawn.size(); ++j)
        EXPECT_EQ(q.asked[j].recNo, drawn[j].recNo);
}

TEST_F(QuestionnaireSetup, GivesEachQuestionItsShareAndPreparesItsRows)
{
    // The weights are 1, 1, 2 and 0, together 4. A weight of 1 is worth 1 / 4 x 100 = 25 points
    // and a weight of 2 is worth 50.
    const int a = add({.buena = 2, .valor = 1, .categoria = "i"});
    const int b = add({.valor = 1});
    const int c = add(written("Resume: el texto.", 2, "m"));
    const int d = add(written("Sin modelo: nada.", 0, "", ""));
    const Questionnaire q = make();
    const auto choice = [&](int r) { return q.aRespuestas[size_t(askedAs(q, r) - 1)]; };
    const auto text = [&](int r) { return q.aRespuestasT[size_t(askedAs(q, r) - 1)]; };
    EXPECT_EQ(q.nValorTotal, 4);
    EXPECT_EQ(choice(a).points, 25);
    // The right option is kept as its control number, 2 + 9 = 11, to be compared directly with the
    // chosen control.
    EXPECT_EQ(choice(a).right, 11);
    EXPECT_EQ(choice(a).chosen, 0);
    EXPECT_EQ(choice(a).category, "i");
    EXPECT_EQ(choice(b).points, 25);
    // A missing category is stored as one blank.
    EXPECT_EQ(choice(b).category, " ");
    // The written row of a choice question counts as graded from the start; otherwise it would be
    // reported among the answers still to be graded.
    EXPECT_TRUE(text(b).graded);
    EXPECT_EQ(text(b).answer, "");
    EXPECT_EQ(q.share(2), 50);
    EXPECT_EQ(choice(c).points, 0) << "a written question scores in its own row";
    EXPECT_EQ(choice(c).right, 0);
    EXPECT_EQ(choice(c).category, "m");
    EXPECT_EQ(text(c).answer, " ");
    EXPECT_EQ(text(c).model, "La idea principal.");
    EXPECT_EQ(text(c).weight, 2);
    EXPECT_FALSE(text(c).graded);
    EXPECT_EQ(text(d).model, "");

    // Every weight 0: every share 0, nothing divided by 0.
    Questionnaire zero = make();
    // Set by hand, since only a total of 0 reaches this case.
    zero.nValorTotal = 0;
    EXPECT_EQ(zero.share(2), 0);
}

TEST_F(QuestionnaireSetup, CheckedArgumentsAndTheCountdownsSeconds)
{
    // 0 minutes does not mean an endless questionnaire: it gives the same 30 seconds as half a
    // minute.
    EXPECT_EQ(evaluations::countdownSeconds(0), 30);
    EXPECT_EQ(evaluations::countdownSeconds(0.5), 30);
    EXPECT_EQ(evaluations::countdownSeconds(2), 120);
    // Gives questionnaire 7 a question, so that the calls below are refused for their arguments.
    add({});
    evaluations::registerFunctions(p());
    const struct {
        const char* call;
        const char* fault; // empty: accepted as far as the arguments go
    } cases[] = {
        {"Evaluacion2(7, 0)", "nBloquesPre debe ser un número entero de 1 o más"},
        {"Evaluacion2(7, 2.5)", "nBloquesPre debe ser un número entero de 1 o más"},
        {"Evaluacion2a(7, -3, 2)", "nBloquesPre debe ser un número entero de 1 o más"},
        {"Evaluacion2(7, 3, -1)", "nMinutos no puede ser menor que 0"},
        {"Evaluacion2a(7)", "nBloquesPre"},
    };
    for (const auto& c : cases) {
        // Goes through the evaluator, as a course's call does, so the registered argument checks
        // are what answers.
        const eval::Result r = p().evaluator.evaluate(QString::fromUtf8(c.call));
        ASSERT_FALSE(r.ok()) << c.call;
        EXPECT_TRUE(r.error().message().contains(QString::fromUtf8(c.fault))) << r.error().message().toStdString();
    }
    EXPECT_TRUE(QDir(p().session.cDirectorioTemporal).entryList(QDir::Files).isEmpty()) << "no result";
}

class QuestionnaireAnswers : public evaltest::Questions {};

TEST_F(QuestionnaireAnswers, OneChoicePerQuestionAndTheTextOfWrittenQuestionsOnly)
{
    const int m = add({});
    const int t = add(written());
    Questionnaire q = make();
    const int jm = askedAs(q, m), jt = askedAs(q, t);
    // Option 3 is control 12 and option 2 is control 11; the row holds a single choice, so the
    // second overwrites the first.
    choose(q, jm, 3);
    EXPECT_EQ(q.aRespuestas[size_t(jm - 1)].chosen, 12);
    choose(q, jm, 2);
    EXPECT_EQ(q.aRespuestas[size_t(jm - 1)].chosen, 11) << "another box replaces the choice";
    q.ValidaCheck(11, false);
    EXPECT_EQ(q.aRespuestas[size_t(jm - 1)].chosen, 0) << "clearing the ticked box leaves none";

    q.nSecEv2 = jt;
    q.storeAnswer("Mi respuesta");
    q.ValidaCheck(10, true); // a box on a written question does nothing
    EXPECT_EQ(q.aRespuestas[size_t(jt - 1)].chosen, 0);
    q.nSecEv2 = jm;
    // The editor's text may be handed over while a choice question is current. It must be dropped
    // there, or it would be kept as that question's answer.
    q.storeAnswer("Mi respuesta"); // the hidden editor's text, on a choice question
    EXPECT_EQ(q.aRespuestasT[size_t(jt - 1)].answer, "Mi respuesta");
    EXPECT_EQ(q.aRespuestasT[size_t(jm - 1)].answer, "") << "it stays the written question's alone";

    // Any kind but "m" is a written question, shown with the written answer's controls.
    q.nSecEv2 = jt;
    EXPECT_FALSE(q.MuestraPregunta(0).choice);
    Q other = written();
    other.tipo = "x";
    const int x = add(other);
    Questionnaire withOther = make();
    withOther.nSecEv2 = askedAs(withOther, x);
    EXPECT_FALSE(withOther.MuestraPregunta(0).choice);
    withOther.storeAnswer("Escrita");
    EXPECT_EQ(withOther.aRespuestasT[size_t(askedAs(withOther, x) - 1)].answer, "Escrita");

    // The choice question without choice counts as unanswered.
    q.nSecEv2 = jm;
    // The written question has its answer by now, so this unticked one is the single answer
    // missing. The refusal must leave the questionnaire open for answers.
    q.ValidaCheck(10, false);
    Asked asked;
    asked.answer = false;
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Answering);
    EXPECT_EQ(asked.lines, (QStringList{"Falta 1 respuesta y ya no se admitirán cambios.", "¿Está de acuerdo?"}));
    EXPECT_FALSE(q.lRevisar);
}

TEST_F(QuestionnaireAnswers, MovesStayWithinTheQuestionsAndReviewShowsTheVerdicts)
{
    const int right = add({.buena = 2, .categoria = "i"});
    const int wrong = add({.buena = 1, .categoria = "m"});
    const int none = add({});
    // Brings the total to 12 questions of equal weight, so each is worth 100 / 12 = 8.33 points.
    for (int i = 0; i < 9; ++i)
        add({});
    Questionnaire q = make();
    ASSERT_EQ(q.count(), 12);
    q.nSecEv2 = 1;
    // The argument is the step to move: -1 from the first question and 1 from the last stay where
    // they are, and 0 shows the current question again.
    EXPECT_EQ(q.MuestraPregunta(-1).counter, "Pregunta 1 de 12");
    EXPECT_EQ(q.nSecEv2, 1);
    q.nSecEv2 = 12;
    EXPECT_EQ(q.MuestraPregunta(1).counter, "Pregunta 12 de 12");
    q.nSecEv2 = 2;
    EXPECT_EQ(q.MuestraPregunta(1).counter, "Pregunta 3 de 12");

    // Two of the twelve questions get a choice, which leaves the ten that the finish question
    // reports.
    choose(q, askedAs(q, right), 2);
    choose(q, askedAs(q, wrong), 3);
    q.nSecEv2 = askedAs(q, right);
    const evaluations::Shown answering = q.MuestraPregunta(0);
    EXPECT_FALSE(answering.review);
    EXPECT_TRUE(answering.options[1].ticked);
    EXPECT_FALSE(answering.options[0].ticked);
    EXPECT_TRUE(answering.options[1].enabled);
    // While answering, the points shown are what the question is worth; in review they are what
    // the student got.
    EXPECT_EQ(answering.points, "  8.33");
    EXPECT_EQ(answering.options.size(), 5u);
    EXPECT_EQ(answering.options[4].text, "Cinco");

    Asked asked;
    ASSERT_EQ(q.Califica(asked.ask()), Finish::Review);
    EXPECT_EQ(asked.lines[0], "Faltan 10 respuestas y ya no se admitirán cambios.");
    // Makes the question of a record current and shows it without moving.
    const auto shown = [&](int record) {
        q.nSecEv2 = askedAs(q, record);
        return q.MuestraPregunta(0);
    };
    const evaluations::Shown r = shown(right);
    EXPECT_TRUE(r.review);
    EXPECT_EQ(r.options[1].mark, "Buena**");
    EXPECT_EQ(r.options[1].kind, Mark::Right);
    EXPECT_TRUE(r.options[1].ticked);
    EXPECT_FALSE(r.options[1].enabled);
    EXPECT_EQ(r.options[0].mark, " ");
    EXPECT_EQ(r.points, "  8.33");
    const evaluations::Shown w = shown(wrong);
    EXPECT_EQ(w.options[2].mark, "Mala*");
    EXPECT_EQ(w.options[2].kind, Mark::Wrong);
    EXPECT_EQ(w.options[0].mark, " ") << "the right option is not told";
    EXPECT_EQ(w.points, "  0.00");
    const evaluations::Shown n = shown(none);
    // Without a choice every option bears the bad mark but no asterisk, which marks the ticked
    // option in the two cases above.
    for (const evaluations::OptionShown& o : n.options) {
        EXPECT_EQ(o.mark, "Mala ");
        EXPECT_FALSE(o.ticked);
    }
    EXPECT_EQ(n.points, "  0.00");
}

TEST_F(QuestionnaireAnswers, WrittenAnswersAreGradedBeforeTheyAreLeftInReview)
{
    // The weights are 6, 2 and 0, so the written question is worth 2 / 8 x 100 = 25 points.
    add({.valor = 6});
    const int t = add(written("Explica: la idea.", 2));
    const int empty = add(written("Sin modelo: nada.", 0, "", " "));
    Questionnaire q = make();
    const int jt = askedAs(q, t);
    q.nSecEv2 = jt;
    EXPECT_EQ(q.MuestraPregunta(0).points, " 25.00") << "weight 2 of 8 while answering";
    q.storeAnswer("La idea es que leer ayuda.");
    // Revisar tells whether the current question may be left. Only the review can hold the student
    // back, and there it depends on the self-grade.
    EXPECT_TRUE(q.Revisar()) << "answering: always";

    Asked asked;
    ASSERT_EQ(q.Califica(asked.ask()), Finish::Review);
    q.nSecEv2 = jt;
    evaluations::Shown s = q.MuestraPregunta(0);
    EXPECT_FALSE(s.choice);
    EXPECT_TRUE(s.answerReadOnly);
    EXPECT_EQ(s.answer, "La idea es que leer ayuda.");
    EXPECT_EQ(s.model, "La idea principal.");
    // The text shown until a grade is picked; an answer not yet graded has no points.
    EXPECT_EQ(s.grade, "- Opciones -");
    EXPECT_EQ(s.points, "  0.00");
    EXPECT_FALSE(q.Revisar()) << "ungraded, with a model answer";
    q.nSecEv2 = askedAs(q, empty);
    EXPECT_TRUE(q.Revisar()) << "a blank model answer needs no grade";

    q.nSecEv2 = jt;
    // The grade words are factors of the question's worth: Muy buena 0.75, Buena 0.5, Regular
    // 0.25, No la supe 0.
    q.ActPun("Regular");
    EXPECT_DOUBLE_EQ(q.aRespuestasT[size_t(jt - 1)].points, 6.25) << "2 / 8 x 100 x 0.25";
    EXPECT_TRUE(q.Revisar());
    s = q.MuestraPregunta(0);
    EXPECT_EQ(s.grade, "Regular");
    EXPECT_EQ(s.points, "  6.25");
    // The selection takes the unknown word while the points keep the grade before it, so the two
    // no longer match.
    q.ActPun("Otra cosa");
    EXPECT_DOUBLE_EQ(q.aRespuestasT[size_t(jt - 1)].points, 6.25) << "an unknown word changes no points";
    EXPECT_EQ(q.aSelecciones[jt - 1], "Otra cosa");
    EXPECT_EQ(evaluations::gradeFactor("Muy buena"), 0.75);
    EXPECT_EQ(evaluations::gradeFactor("Buena"), 0.5);
    EXPECT_EQ(evaluations::gradeFactor("No la supe"), 0);
}

TEST_F(QuestionnaireAnswers, TheFinishControlAsksThenGradesThenCloses)
{
    for (int i = 0; i < 3; ++i)
        add({});
    add(written());
    Questionnaire q = make();
    Asked asked;
    asked.answer = false;
    // Nothing is answered yet, so all four count as missing. A refusal returns to answering, which
    // lets the same questionnaire go on below.
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Answering);
    EXPECT_EQ(asked.lines[0], "Faltan 4 respuestas y ya no se admitirán cambios.");
    for (int j = 1; j <= 4; ++j) {
        q.nSecEv2 = j;
        if (q.current().isChoice())
            q.ValidaCheck(10, true);
        else
            q.storeAnswer("   "); // blanks are no answer
    }
    asked = {};
    asked.answer = false;
    q.Califica(asked.ask());
    EXPECT_EQ(asked.lines[0], "Falta 1 respuesta y ya no se admitirán cambios.");
    // Offers the text to every question in turn; the choice questions ignore it, so this completes
    // the written one and changes nothing else.
    for (int j = 1; j <= 4; ++j) {
        q.nSecEv2 = j;
        q.storeAnswer("Respuesta");
    }
    asked = {};
    // With no answer missing the first line drops its count, but the student is still asked, since
    // the answers are closed from here on.
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Review);
    EXPECT_EQ(asked.lines, (QStringList{"Ya no se admitirán cambios.", "¿Está de acuerdo?"}));
    EXPECT_TRUE(q.lRevisar);
    EXPECT_EQ(q.nPuntajeCal, 75) << "three right choices of four questions; the written one ungraded";

    asked = {};
    asked.answer = false;
    // The second press belongs to the review and asks only because a written answer has no grade
    // yet. A No keeps the review open and lFin unset.
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Review);
    EXPECT_EQ(asked.lines, (QStringList{"El programa cerrará la ventana de evaluación para regresar a la ventana "
                                        "principal.",
                                        "No calificaste  1 pregunta. ¿Estás de acuerdo?"}));
    EXPECT_FALSE(q.lFin);
    // The assignment is the first part of the if: it makes question j current before isChoice()
    // and ActPun look at it.
    for (int j = 1; j <= 4; ++j)
        if (q.nSecEv2 = j; !q.current().isChoice())
            q.ActPun("Excelente");
    // ActPun works the score out again by itself, 75 + 25, without another press of the finish
    // control.
    EXPECT_EQ(q.nPuntajeCal, 100);
    asked = {};
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Closed);
    EXPECT_TRUE(asked.lines.isEmpty()) << "nothing left to grade: no question";
    EXPECT_TRUE(q.lFin);

    // Puts the questionnaire straight into review with all four rows ungraded, to reach the plural
    // wording of the question.
    Questionnaire many = make();
    for (auto& w : many.aRespuestasT)
        w.graded = false;
    many.lRevisar = true;
    asked = {};
    asked.answer = false;
    many.Califica(asked.ask());
    EXPECT_EQ(asked.lines.value(1), "No calificaste  4 preguntas. ¿Estás de acuerdo?");
}

TEST_F(QuestionnaireAnswers, FailedIndispensableOrImportantQuestionsCapTheScoreAtFifty)
{
    // Important questions cap the score when more than half of them fail: 2 of 4 and 1 of 2 do
    // not, 3 of 4 and 1 of 1 do. For the indispensable ones a single failure is enough.
    const struct {
        int important, failedImportant, indispensable, failedIndispensable;
        bool capImportant, capIndispensable;
    } cases[] = {
        {4, 2, 0, 0, false, false}, {4, 3, 0, 0, true, false}, {1, 1, 0, 0, true, false},
        {2, 1, 0, 0, false, false}, {0, 0, 1, 1, false, true}, {0, 0, 3, 0, false, false},
        {2, 2, 1, 1, true, true},
    };
    for (const auto& c : cases) {
        dbf::Table& t = p().tables.evalua2();
        // Removes the questions of the case before, since make() reads every record of the
        // questionnaire that is not deleted.
        for (t.goTop(); !t.eof(); t.skip())
            t.deleteRecord();
        std::vector<std::pair<int, bool>> records; // and whether it is answered right
        // The first failedImportant questions are marked to be answered wrong, the rest right; the
        // indispensable ones below follow the same scheme.
        for (int i = 0; i < c.important; ++i)
            records.push_back({add({.categoria = "m"}), i >= c.failedImportant});
        for (int i = 0; i < c.indispensable; ++i)
            records.push_back({add({.categoria = "i"}), i >= c.failedIndispensable});
        // Four ordinary right answers lift the plain score above 50, so that the cap shows. With 3
        // of 4 important questions failed it is 5 / 8 x 100 = 62.5 and falls to 50.
        for (int i = 0; i < 4; ++i)
            records.push_back({add({}), true});
        Questionnaire q = make();
        for (const auto& [record, right] : records)
            choose(q, askedAs(q, record), right ? 1 : 2);
        Asked asked;
        q.Califica(asked.ask());
        const int all = int(records.size());
        const int rightOnes = all - c.failedImportant - c.failedIndispensable;
        const double plain = 100.0 * rightOnes / all;
        const bool capped = c.capImportant || c.capIndispensable;
        EXPECT_EQ(q.lFaltanImpo, c.capImportant) << c.important << " " << c.failedImportant;
        EXPECT_EQ(q.lFaltanIndi, c.capIndispensable) << c.indispensable << " " << c.failedIndispensable;
        // The cap only lowers a score, hence the smaller of the two. The tolerance covers sums of
        // shares such as sevenths, which are not exact.
        EXPECT_NEAR(q.nPuntajeCal, capped ? std::min(50.0, plain) : plain, 1e-9);
    }
}

TEST_F(QuestionnaireAnswers, AQuestionOfWeightZeroFailsByItsAnswerNotByItsPoints)
{
    // Both indispensable questions weigh 0 and earn 0 points even when right, so zero points
    // cannot be the sign of failure here.
    const int choice = add({.valor = 0, .categoria = "i"});
    const int text = add(written("Explica: esto.", 0, "i"));
    const int weighed = add({.valor = 1});
    for (const bool right : {true, false}) {
        Questionnaire q = make();
        choose(q, askedAs(q, weighed), 1);
        choose(q, askedAs(q, choice), right ? 1 : 3);
        q.nSecEv2 = askedAs(q, text);
        q.storeAnswer("Algo");
        Asked asked;
        q.Califica(asked.ask());
        // The written answer can be graded only in review, so its grade comes after Califica, and
        // ActPun must bring the flags and the score up to date.
        q.nSecEv2 = askedAs(q, text);
        q.ActPun(right ? "Buena" : "No la supe");
        // Buena has the factor 0.5 and passes; No la supe has 0 and fails. The weighed question
        // gives 100 points either way, which the cap cuts to 50.
        EXPECT_EQ(q.lFaltanIndi, !right);
        EXPECT_EQ(q.nPuntajeCal, right ? 100 : 50) << "the other question holds every point";
    }
}

TEST_F(QuestionnaireAnswers, TheCountdownLosesNoSecondAndEndsInReview)
{
    add({});
    Questionnaire q = make(1, 5, 120);
    EXPECT_EQ(q.timeText(), "  2:00");
    q.startCountdown();
    EXPECT_FALSE(q.tick(1));
    EXPECT_EQ(q.timeText(), "  1:59");
    // The seconds are those since startCountdown, so a skipped tick costs nothing: 120 - 3 = 117,
    // not 119 - 3.
    EXPECT_FALSE(q.tick(3)) << "a late tick";
    EXPECT_EQ(q.nDuraTot, 117);
    // Stopped for a question, started again from what was left.
    q.startCountdown();
    // Counted from the 117 left at the restart, which gives 116. The seconds passed in begin again
    // at 1.
    EXPECT_FALSE(q.tick(1));
    EXPECT_EQ(q.nDuraTot, 116);
    // The end is found by comparing with zero, not by meeting it exactly, and the time left shows
    // as 0:00, not as a negative time.
    EXPECT_TRUE(q.tick(200)) << "past 0 at once: over all the same";
    EXPECT_TRUE(q.lRevisar);
    EXPECT_TRUE(q.lFin1);
    EXPECT_EQ(q.timeText(), "0:00");
    Asked asked;
    // The time-out has already closed the answers, so this first press grades without asking, even
    // though the question has no answer.
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Review);
    EXPECT_TRUE(asked.lines.isEmpty()) << "time over asks nothing";
    EXPECT_EQ(q.nPuntajeCal, 0);
    EXPECT_EQ(q.timeText(), "0:00");
    // Ticks that arrive after the end must not report a second time-out.
    EXPECT_FALSE(q.tick(300));
    // The only question is a choice question and needs no self-grade, so nothing is asked before
    // closing.
    EXPECT_EQ(q.Califica(asked.ask()), Finish::Closed) << "the next press closes";
}

class QuestionnaireClose : public evaltest::Questions {};

TEST_F(QuestionnaireClose, ResultLinesAndNotices)
{
    add({});
    Questionnaire q = make();
    // The score stands twice in the line with two decimals. A cancelled questionnaire writes 0.00
    // and a plain 0, whatever score it had reached.
    const struct {
        double score;
        bool cancel, indispensable, important;
        const char* line;
        const char* notice;
    } cases[] = {
        {85.5, false, false, false, "85.50;85.50;puntos", ""},
        {100, false, false, false, "100.00;100.00;puntos", ""},
        {0, false, true, true, "0.00;0.00;puntos", "No se contestaron bien preguntas indispensables e importantes."},
        {50, false, true, false, "50.00;50.00;puntos", "No se contestaron bien preguntas indispensables."},
        {40, false, false, true, "40.00;40.00;puntos", "No se contestaron bien preguntas importantes."},
        {70, true, false, false, "0.00;0;puntos", ""},
    };
    for (const auto& c : cases) {
        // The fields are set directly, since the result line and the notice are made from them and
        // need no answers.
        q.nPuntajeCal = c.score;
        q.lCancela = c.cancel;
        q.lFaltanIndi = c.indispensable;
        q.lFaltanImpo = c.important;
        EXPECT_EQ(evaluations::resultLine(q), c.line);
        const auto notice = evaluations::failedNotice(q);
        EXPECT_EQ(notice ? notice->first : QString(), QString::fromUtf8(c.notice));
        if (notice) {
            EXPECT_EQ(notice->second, "Haga clic en Continuar.");
        }
    }
}

TEST_F(QuestionnaireClose, KeyWordsKeepEveryLetterAndDigit)
{
    // The key is what follows the first colon, without outer blanks and end punctuation, so a
    // second colon stays in it. Without a colon the whole question is the key, its question marks
    // removed.
    const struct {
        const char* question;
        const char* key;
    } cases[] = {
        {"Capital de Francia: París.", "París"},
        {"Sinónimo de veloz: rápido", "rápido"},
        {"  Año de la llegada: 1492  ", "1492"},
        {"Doble:dos puntos: sí.", "dos puntos: sí"},
        {"¿Sin dos puntos?", "Sin dos puntos"},
        {"Sin nada al final", "Sin nada al final"},
        {"x", "x"},
        {"Vacía: .", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluations::keyWord(QString::fromUtf8(c.question)), QString::fromUtf8(c.key)) << c.question;

    const int a = add({.pregunta = "Capital de Francia: París.", .buena = 2});
    const int b = add({.pregunta = "Sinónimo de veloz: rápido"});
    const int c = add({.pregunta = "Año: 1492."});
    add(written());
    Questionnaire q = make();
    // One right, one wrong and one unanswered question: the last two share the wrong list. The
    // written question appears in neither.
    choose(q, askedAs(q, a), 2);
    choose(q, askedAs(q, b), 3);
    const evaluations::WordLists w = evaluations::keyWords(q);
    EXPECT_EQ(w.right, "París");
    // The shuffle decides which of the two comes first, so the expected order is taken from their
    // places.
    EXPECT_EQ(w.wrong.split(' '), (askedAs(q, b) < askedAs(q, c) ? QStringList{"rápido", "1492"}
                                                                    : QStringList{"1492", "rápido"}))
        << "wrong and unanswered, in asked order";
}

TEST_F(QuestionnaireClose, WordFilesAreWrittenAndABlankListErasesAnOlderOne)
{
    // A copy, so the changed numbers and the folder altered further down do not reach the
    // program's own session.
    app::Session s = p().session;
    s.aVariables[3] = 12;
    s.aVariables[6] = 3;
    const QString right = course::studentCourseFile(s, "PA3S");
    const QString wrong = course::studentCourseFile(s, "PA3I");
    EXPECT_EQ(QFileInfo(right).fileName(), "PA3S0001200003.txt");
    // The two numbers make the names, 12 as 00012 and 3 as 00003, so a later attempt with the same
    // numbers writes to the same two files.
    ASSERT_TRUE(evaluations::writeWordFiles(s, {"París rápido", "océano"}));
    EXPECT_EQ(testsupport::readFile(right), QString("París rápido").toUtf8());
    EXPECT_EQ(testsupport::readFile(wrong), QString("océano").toUtf8());
    ASSERT_TRUE(evaluations::writeWordFiles(s, {"sol", ""}));
    EXPECT_EQ(testsupport::readFile(right), QByteArray("sol"));
    EXPECT_FALSE(QFile::exists(wrong)) << "an older list would pass for this one";
    QString error;
    // A folder that does not exist makes the write fail; the error has to name the file that could
    // not be written.
    s.cDirectorioTemporal += "/no/existe";
    EXPECT_FALSE(evaluations::writeWordFiles(s, {"sol", ""}, &error));
    EXPECT_TRUE(error.contains("PA3S0001200003.txt")) << error.toStdString();
}

TEST_F(QuestionnaireClose, OneRowPerQuestionAsked)
{
    // The weights 2, 1 and 1 make the questions worth 50, 25 and 25 points.
    const int chosen = add({.pregunta = "Elige: una.", .opciones = {"a", "b", "c", "d", "e"}, .buena = 2, .valor = 2});
    const int none = add({.valor = 1});
    const int text = add(written("Explica: algo.", 1));
    Questionnaire q = make();
    choose(q, askedAs(q, chosen), 2);
    q.nSecEv2 = askedAs(q, text);
    q.storeAnswer("Lo que entendí.");
    Asked asked;
    q.Califica(asked.ask());
    q.nSecEv2 = askedAs(q, text);
    q.ActPun("Buena");
    const evaluations::AttemptStamp stamp{"202703021015", 1, 4, 30, "02/03/2027", "10:00:00"};
    for (const bool cancel : {false, true}) {
        // The second round writes the same answers as cancelled, which shows that cancelling takes
        // away the points and nothing else.
        q.lCancela = cancel;
        dbf::Table& t = p().tables.evalua3();
        const int before = t.recCount();
        // The table is locked around the whole set of rows, and the test releases it, not
        // appendRows.
        ASSERT_TRUE(t.tryLockTable());
        evaluations::appendRows(t, q, stamp);
        t.unlock();
        ASSERT_EQ(t.recCount(), before + 3);
        for (int j = 1; j <= 3; ++j) {
            // The rows follow the asked order, so row before + j belongs to question j, whichever
            // record the shuffle put there.
            t.goTo(before + j);
            const evaluations::Question& asked = q.asked[size_t(j - 1)];
            EXPECT_EQ(t.text("cSesion"), "202703021015");
            EXPECT_EQ(t.integer("nCurso"), 1);
            EXPECT_EQ(t.integer("nUsuario"), 4);
            EXPECT_EQ(t.integer("nEjercicio"), 30);
            EXPECT_EQ(t.integer("nEvalua"), 7);
            EXPECT_EQ(t.integer("nSecuencia"), asked.nSecuencia);
            EXPECT_EQ(t.text("cFecha"), "02/03/2027");
            EXPECT_EQ(t.text("cHoraIni"), "10:00:00");
            EXPECT_EQ(t.number("nValorTot"), 100);
            if (asked.recNo == chosen) {
                EXPECT_EQ(t.number("nValorOrig"), 50);
                // nValorOrig keeps what the question was worth, while nValor is what was earned,
                // and that becomes 0 on cancelling.
                EXPECT_EQ(t.number("nValor"), cancel ? 0 : 50);
                // Stored as the option's number, 2, and not as the control number 11 that the
                // questionnaire uses.
                EXPECT_EQ(t.integer("nOpcion"), 2);
                EXPECT_EQ(t.integer("nBuena"), 2);
                EXPECT_EQ(t.text("cOpcion1"), "a");
                EXPECT_EQ(t.text("cOpcion5"), "e");
            } else if (asked.recNo == none) {
                EXPECT_EQ(t.number("nValorOrig"), 25);
                EXPECT_EQ(t.number("nValor"), 0);
                EXPECT_EQ(t.integer("nOpcion"), 0);
                EXPECT_EQ(t.integer("nBuena"), 1);
            } else {
                EXPECT_EQ(t.number("nValorOrig"), 25);
                // 25 points x 0.5 for the grade Buena.
                EXPECT_EQ(t.number("nValor"), cancel ? 0 : 12.5) << "its self-grade";
                EXPECT_EQ(t.integer("nBuena"), 0);
                // Blank and not 0: a 0 here means a choice question left without a choice, as in
                // the row above.
                EXPECT_TRUE(t.isBlank("nOpcion"));
                EXPECT_EQ(t.text("cOpcion1"), "");
                EXPECT_EQ(t.get(9).toText(), "Lo que entendí.");
            }
        }
    }
}

} // namespace
