#pragma once

#include "course/course_fixture.h"
#include "evaluations/questionnaire.h"

#include <QString>
#include <QStringList>

namespace evaltest {

// One question of evalua2 as a course package holds it.
struct Q {
    QString tipo = QStringLiteral("m");
    QString pregunta = QStringLiteral("Pregunta: clave.");
    QStringList opciones = {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"),
                            QStringLiteral("Cuatro"), QStringLiteral("Cinco")};
    int buena = 1;
    double valor = 1;
    QString categoria = QString();
    QString modelo = QString(); // the model answer of a written question
    int course = 1;
    int nEvalua = 7;
};

// A written question with its model answer.
inline Q written(const QString& pregunta = QStringLiteral("Explica la idea: principal."), double valor = 1,
                 const QString& categoria = {}, const QString& modelo = QStringLiteral("La idea principal."))
{
    Q q;
    q.tipo = QStringLiteral("t");
    q.pregunta = pregunta;
    q.opciones = {};
    q.buena = 0;
    q.valor = valor;
    q.categoria = categoria;
    q.modelo = modelo;
    return q;
}

// The questions of a fixture course in evalua2 and questionnaires made of
// them, shuffled with a random generator seeded at 0.
class Questions : public coursetest::CourseFixture {
protected:
    // Appends the question, numbered after the others; its record number.
    int add(const Q& q);
    // The questionnaire 7 of course 1, nBloquesPre questions asked.
    evaluations::Questionnaire make(int nBloquesPre = 99, int options = 5, double seconds = 30);
    // Ticks the choice of question j (from 1), option k (0 for none).
    static void choose(evaluations::Questionnaire& q, int j, int k);

    int sequence_ = 0;
};

} // namespace evaltest
