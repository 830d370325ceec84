// The windows of the students' records at a school's scale: the enrolment
// window over 1,000 students and 5,000 enrolments, the short registration
// form and the administration of units with 300 units a level. Each figure is
// the time from the call until the window has shown and painted once; the
// enrolment check is measured from the press of the enrol button until the
// enrolment is written (its time is the password hash's, slow by design).

#include "app/dictionary.h"
#include "app/passwords.h"
#include "app/program.h"
#include "app/startup.h"
#include "builder/builder.h"
#include "data/layouts.h"
#include "platform/ui/window.h"
#include "records/enrolment_window.h"
#include "records/short_registration_form.h"
#include "records/unit_admin.h"
#include "support/table_files.h"
#include "support/timing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kStudents = 1000;
constexpr int kCourses = 5;
constexpr int kUnits = 300;
const QString kPassword = QStringLiteral("Clave-2027");

// A demo installation whose students, enrolments and units are a school's.
struct School {
    QTemporaryDir dir;
    std::unique_ptr<app::Program> p;

    School()
    {
        const QString inst = dir.filePath(QStringLiteral("instalacion"));
        builder::buildInstallation(QStringLiteral(QD_SOURCE_DIR "/demo"), inst);
        const QString bd = inst + QStringLiteral("/bd/");
        const QString hash = app::hashPassword(kPassword); // one hash for all: hashing is slow
        const auto fill = [&](const char* table, int count, std::function<QString(const dbf::Field&, int)> value) {
            const QString path = bd + QLatin1String(table) + QStringLiteral(".dbf");
            dbf::Table::create(path, data::layout(QLatin1String(table)));
            benchsupport::fillTable(path, data::layout(QLatin1String(table)), count, value);
        };
        fill("alumnos", kStudents, [&](const dbf::Field& f, int i) -> QString {
            if (f.name == QLatin1String("nUsuario"))
                return QString::number(i + 1);
            if (f.name == QLatin1String("cUsuario"))
                return QStringLiteral("alumno%1").arg(i + 1);
            if (f.name == QLatin1String("cContrase"))
                return hash;
            if (f.name == QLatin1String("cApellido") || f.name == QLatin1String("cNombre"))
                return QStringLiteral("Nombre%1").arg(i + 1);
            return f.type == dbf::FieldType::Numeric ? QStringLiteral("0") : QString();
        });
        // Every student in courses 2 to 6: course 1, the one enrolled in, is new.
        fill("permisos", kStudents * kCourses, [](const dbf::Field& f, int i) -> QString {
            if (f.name == QLatin1String("nCurso"))
                return QString::number(2 + i % kCourses);
            if (f.name == QLatin1String("nUsuario"))
                return QString::number(1 + i / kCourses);
            if (f.name == QLatin1String("cUsuario"))
                return QStringLiteral("alumno%1").arg(1 + i / kCourses);
            return QString();
        });
        for (const char* units : { "division", "area", "depto" })
            fill(units, kUnits, [](const dbf::Field& f, int i) -> QString {
                return f.type == dbf::FieldType::Numeric ? QString::number(i + 1)
                                                         : QStringLiteral("Unidad número %1").arg(i + 1);
            });
        p = std::make_unique<app::Program>(os::Folders { inst, inst, dir.filePath(QStringLiteral("Temp")) });
        p->tables.open(inst);
        app::initSession(*p);
        app::CARGAIDIOMAS(*p);
        dbf::Table& cursos = p->tables.cursos();
        cursos.append();
        cursos.set("nCurso", 1);
        cursos.set("cTitulo", "Curso de lectura");
        cursos.set("cDescrip", "Un curso.");
        cursos.set("lContrase", true);
        cursos.set("lRequi", true);
        cursos.set("lExpec", true);
        cursos.set("cTitDiv", "Escuela");
        cursos.set("cTitArea", "Grado");
        cursos.set("cTitDepto", "Grupo");
        cursos.unlock();
        p->session.aVariables[3] = 500;
        p->session.lSupervisor = true;
        QWidget* courseWindow = new QWidget; // a course session is running
        p->oDlgV1 = courseWindow;
    }
};

School& school()
{
    static School s;
    return s;
}

// The top-level window that shows, running its loop.
QWidget* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && dynamic_cast<ui::Window*>(w) && static_cast<ui::Window*>(w)->isRunning())
            return w;
    return nullptr;
}

using benchsupport::median;

// Times the call until its window has shown and painted, then ends it with
// the button of that caption.
void timeOpening(benchmark::State& state, const char* what, const QString& close, const std::function<void()>& call)
{
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            QCoreApplication::processEvents(); // the first paint
            const double elapsed = double(clock.nsecsElapsed()) / 1e6;
            ms.push_back(elapsed);
            state.SetIterationTime(elapsed / 1000);
            QWidget* w = shownWindow();
            for (QPushButton* b : w ? w->findChildren<QPushButton*>() : QList<QPushButton*>())
                if (b->text() == close)
                    b->click();
        });
        clock.start();
        call();
    }
    std::printf("%s: %.1f ms (goal <= 100)\n", what, median(ms));
}

void EnrolmentWindowOpens(benchmark::State& state)
{
    app::Program& p = *school().p;
    timeOpening(state, "enrolment window over 1000 students and 5000 enrolments, opening", p.session.texto(8),
        [&] { records::V4(p); });
}
BENCHMARK(EnrolmentWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

void ShortFormOpens(benchmark::State& state)
{
    app::Program& p = *school().p;
    timeOpening(state, "short registration form with 300 units a level, editing, opening", p.session.texto(8),
        [&] { records::V5a(p, 500); });
}
BENCHMARK(ShortFormOpens)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

void UnitAdministrationOpens(benchmark::State& state)
{
    app::Program& p = *school().p;
    timeOpening(state, "administration of 300 units, opening", QStringLiteral("Salir"), [&] { records::Area(p); });
}
BENCHMARK(UnitAdministrationOpens)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

// The enrol button for one student after another: the check (the password
// hash) and the appended enrolment.
void EnrolmentCheck(benchmark::State& state)
{
    app::Program& p = *school().p;
    std::vector<double> ms;
    int student = 0;
    for (auto _ : state) {
        ++student;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            QWidget* w = shownWindow();
            auto* users = w->findChild<QComboBox*>(QStringLiteral("aCamposV4_4"));
            users->setCurrentIndex(users->findText(QStringLiteral("alumno%1").arg(student)));
            w->findChild<QLineEdit*>(QStringLiteral("aCamposV4_5"))->setText(kPassword);
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == p.session.texto(20)) {
                    clock.start();
                    b->click();
                }
        });
        records::V4(p);
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000);
    }
    std::printf("enrolment check and record, password hash included: %.1f ms (measured)\n", median(ms));
}
BENCHMARK(EnrolmentCheck)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace
