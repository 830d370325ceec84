/*
 * Fills evalua2 with questions for the tests and builds questionnaires from them in a repeatable
 * order. add() returns the record number, which stays a usable handle after the shuffle, and
 * choose() answers a question by its place in the asked order.
 */
#include "question_fixture.h"

#include "common/random.h"

namespace evaltest {

int Questions::add(const Q& q)
{
    dbf::Table& t = p().tables.evalua2();
    t.append();
    t.set(QStringLiteral("nCurso"), q.course);
    t.set(QStringLiteral("nEvalua"), q.nEvalua);
    t.set(QStringLiteral("nSecuencia"), ++sequence_);
    t.set(QStringLiteral("cTipo"), q.tipo);
    t.set(QStringLiteral("cPregunta"), q.pregunta);
    // A written question has no options, so its cOpcion fields are left unset.
    for (qsizetype k = 0; k < q.opciones.size(); ++k)
        t.set(QStringLiteral("cOpcion%1").arg(k + 1), q.opciones[k]);
    t.set(QStringLiteral("nBuena"), q.buena);
    t.set(QStringLiteral("nValor"), value::Value(q.valor, 2));
    t.set(QStringLiteral("cCategoria"), q.categoria);
    t.set(QStringLiteral("mRespModel"), q.modelo);
    t.unlock();
    return t.recNo();
}

evaluations::Questionnaire Questions::make(int nBloquesPre, int options, double seconds)
{
    const std::vector<evaluations::Question> read = evaluations::readQuestions(p().tables.evalua2(), 1, 7, options);
    // A constant seed: it makes every shuffle of the same questions come out alike.
    common::Random random([] { return 0.0; });
    return evaluations::Questionnaire(read, evaluations::shuffle(read, random), nBloquesPre, options, seconds);
}

void Questions::choose(evaluations::Questionnaire& q, int j, int k)
{
    q.nSecEv2 = j;
    // Options 1 to 5 are the controls 10 to 14. For 0 the control ticked so far is unticked, which
    // leaves the question without a choice.
    q.ValidaCheck(k == 0 ? q.aRespuestas[size_t(j - 1)].chosen : k + 9, k != 0);
}

} // namespace evaltest
