/*
 * Carries a finished report text to its file and viewer, and supplies the values that several
 * reports need: date, student name, sort order and titles. The title lookups move table records,
 * and they differ in whether they put them back.
 */
#include "reports/report_output.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/course_window.h"
#include "course/lookups.h"
#include "platform/dbf/codepage.h"
#include "platform/dbf/guards.h"
#include "platform/os/text_files.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace reports {

QString reportPath(const app::Session& s)
{
    return QDir(s.cDirectorioTemporal).filePath(QStringLiteral("Prevista.tx"));
}

QDate reportDate(app::Program& p)
{
    const course::WindowState* st = course::openWindowState(p);
    // The clock's function may be unset even when a window is open, so it is tested before the
    // call.
    return st && st->clock.today ? st->clock.today() : QDate::currentDate();
}

QString studentName(const app::Program& p)
{
    return p.session.aVariables[5].toText();
}

bool writeReport(app::Program& p, const ReportText& text)
{
    const QString path = reportPath(p.session);
    QString error;
    if (!os::writeFile(path, reportBytes(text.text()), &error)) {
        common::PanelDiagnostico(QStringLiteral("No se pudo escribir el informe."), error);
        return false;
    }
    const auto& show = text.tagged() ? p.viewers.tagged : p.viewers.plain;
    // With no viewer set, the file is still written and the result is still true.
    if (show)
        show(path, p.oDlgV1);
    return true;
}

std::vector<size_t> indexOrder(const QStringList& keys)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(keys.size()));
    // Each key is converted once, before the sort. Bytes are compared, not letters: é (0x82) comes
    // before á (0xA0), and both come after z (0x7A).
    for (const QString& k : keys)
        bytes.push_back(dbf::toCp850(k));
    std::vector<size_t> order(bytes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bytes[a] < bytes[b]; });
    return order;
}

ExerciseTitles TituloEj(app::Program& p, int course, int exercise)
{
    dbf::Table& t = p.tables.ejercici();
    // No KeepRecord here: callers may rely on the exercise found staying current.
    if (!t.locateNumbers({ { QStringLiteral("nCurso"), double(course) },
            { QStringLiteral("nEjercicio"), double(exercise) } }))
        return {};
    return { t.text(QStringLiteral("cMateria")), t.text(QStringLiteral("cTema")), t.text(QStringLiteral("cLeccion")),
        t.integer(QStringLiteral("nEjercicio")), t.get(QStringLiteral("cTitulo")).toText() };
}

QString TituloCu(app::Program& p, int course)
{
    // findCourse moves cursos; keep puts it back when the function ends, after the title has been
    // read into the result.
    const dbf::KeepRecord keep(p.tables.cursos());
    course::findCourse(p, course);
    return p.tables.cursos().get(QStringLiteral("cTitulo")).toText();
}

} // namespace reports
