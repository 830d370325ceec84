#pragma once

#include "evaluations/questionnaire_layout.h"

#include <QString>


namespace app {
class Program;
}
namespace eval {
class Args;
}

namespace evaluations {

// The four arguments of Evaluacion2 and Evaluacion2a, checked.
struct QuestionnaireArguments {
    int nEvalua = 0;
    int nBloquesPre = 0; // how many questions are asked: a whole number of 1 or more
    double nMinutos = 0; // 0 or missing: a countdown of 30 seconds; never below 0
    bool lPalabras = false; // the key words go to the word files
};
// Throws eval::Failure naming a bad nBloquesPre or nMinutos.
QuestionnaireArguments questionnaireArguments(const eval::Args& a);

// A comprehension questionnaire, run as a step while the course window
// waits: the questions of the course with that nEvalua are shuffled and at
// most nBloquesPre of them asked in a backdrop and dialog of their own, five
// or three options per choice question and written answers, against the
// countdown; the finish control grades the choices, the student grades his
// written answers against the model answers, and a second press ends it. The
// close leaves the result file ("85.50;85.50;puntos", "0.00;0;puntos" after a
// cancel), tells of failed indispensable or important questions, appends one
// evalua3 row per question asked (the program ends when the "Evalua3" lock
// is refused) and, with lPalabras, writes the word files; the verdict flags
// go to the course window. The countdown is the program's timer on its
// clock. Without questions it says so in a notice and leaves no result.
// True.
bool runQuestionnaire(app::Program& p, const QuestionnaireArguments& a, Form form);

// The notice of one text that course data shows; it writes no result, so
// as a step it leaves the attempt incomplete. It stands on the size that the
// last exercise window took. True.
bool PanelEvaluacion(app::Program& p, const QString& text);

// Makes the evaluations callable by name: Evaluacion1, Evaluacion2,
// Evaluacion2a and PanelEvaluacion.
void registerFunctions(app::Program& p);

} // namespace evaluations
