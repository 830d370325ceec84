/*
 * Builds the position and objective texts from the ejercici record and lays them out in the
 * window's labels. showExercise and showObjective both go through show, which measures with the
 * presentation space oPSV1 and justifies the text before setting it. Slot 5 of aCamposV1 holds the
 * position, 6 the objective or an instruction, and 7 the grade.
 */
#include "course/panels.h"

#include "app/program.h"
#include "common/justify.h"
#include "common/page_drawing.h"
#include "common/text_measure.h"
#include "course/window_state.h"
#include "platform/dbf/table.h"
#include "platform/value/format.h"

#include <QLabel>

namespace course {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString field(const dbf::Table& t, const char* name, Fields fields)
{
    const QString text = t.get(QLatin1String(name)).toText();
    return fields == Fields::Trimmed ? value::rtrim(text) : text;
}

// Does nothing while the label or the presentation space is missing, so callers need not test for
// either.
void show(WindowState& st, int slot, int width, const QString& text)
{
    QLabel* panel = st.aCamposV1[slot];
    if (!panel || !st.oPSV1)
        return;
    const common::SpaceMeasure measure(*st.oPSV1);
    panel->setText(common::JustificaEsp(measure, width, text));
    // repaint draws the label at once instead of waiting for the event loop, so the text shows
    // even if the caller goes on working.
    panel->repaint();
}

} // namespace

QString positionText(const dbf::Table& ejercici, Fields fields)
{
    return QStringLiteral("MATERIA: ") + field(ejercici, "cMateria", fields) + kCrLf + kCrLf
        + QStringLiteral("TEMA: ") + field(ejercici, "cTema", fields) + kCrLf + QStringLiteral("LECCIÓN: ")
        + field(ejercici, "cLeccion", fields) + kCrLf + QStringLiteral("EJERCICIO: ")
        + field(ejercici, "cTitulo", fields);
}

QString objectiveOf(const QString& cObjetivo)
{
    // "Leer (ayuda1)" gives "Leer ", with the blank before the bracket kept; a text that begins
    // with "(" gives an empty objective.
    const qsizetype open = cObjetivo.indexOf(QLatin1Char('('));
    return open < 0 ? cObjetivo : cObjetivo.left(open);
}

QString objectiveText(const dbf::Table& ejercici, Fields fields)
{
    return QStringLiteral("OBJETIVO DEL EJERCICIO: ") + kCrLf + kCrLf
        + objectiveOf(field(ejercici, "cObjetivo", fields)) + kCrLf + kCrLf
        + QStringLiteral("INSTRUCCIONES: ") + kCrLf + field(ejercici, "cInstVez0", fields);
}

void showExercise(app::Program& p, WindowState& st, Fields fields)
{
    const dbf::Table& ejercici = p.tables.ejercici();
    show(st, 5, 485, positionText(ejercici, fields));
    show(st, 6, 740, objectiveText(ejercici, fields));
}

void showObjective(WindowState& st, const QString& text)
{
    // Uses the same slot and width as the objective in showExercise, so each replaces the other's
    // text.
    show(st, 6, 740, text);
}

void clearGrade(WindowState& st)
{
    if (st.oPSV1)
        common::LimpiaCaja(*st.oPSV1, QStringLiteral("7"), st.aSizeDesktop, st.nMar);
    // The box is a text of its own over the drawing area: it shows nothing
    // until the next grade only when its text goes too.
    if (QLabel* grade = st.aCamposV1[7])
        grade->clear();
}

} // namespace course
