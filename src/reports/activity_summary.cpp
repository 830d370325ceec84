/*
 * Turns a student's progress records in a course into the activity summary, as plain or tagged
 * text. The data goes from summaryRows, which reads the table, through summaryText, which prints
 * the rows, to writeReport. Chains follows the evaluations of the three levels row by row, so it
 * relies on the rows' order; one object supplies the partial lines, the closing percentages and
 * the figures of the control code. summaryFigures runs the same calculation without printing and
 * so gets the same figures from the same rows.
 */
#include "reports/activity_summary.h"

#include "app/program.h"
#include "platform/dbf/guards.h"
#include "reports/report_output.h"

#include <array>
#include <functional>

namespace reports {

namespace {

const QString kTitle = QStringLiteral("RESUMEN DE ACTIVIDAD");
const QStringList kHeadings {
    QStringLiteral("                  Ejercicio                     Calificación       Puntaje Min.   Tiempo Acu.     Veces"),
    QStringLiteral("                                            Peor    Mejor   Prom.                   (HH:MM)                       "),
};

// The three evaluation levels: subject, topic, lesson.
constexpr int kLevels = 3;

// A partial label is followed by two figures, best and average; an initial one stands alone on its
// line. The arrays below are indexed by level, so their order must match the flags in Chains::row.
struct LevelLabels {
    QString partial, initial;
};
// Plain, tagged.
const std::array<LevelLabels, kLevels> kPlainLabels { {
    { QStringLiteral("                -- % Mejora parcial (Velocidad):    "),
        QStringLiteral("                ** Evaluación inicial (Velocidad) **") },
    { QStringLiteral("                -- % Mejora parcial (Asimilación):    "),
        QStringLiteral("                ** Evaluación inicial (Asimilación) **") },
    { QStringLiteral("                -- % Mejora parcial (Comprensión):    "),
        QStringLiteral("                ** Evaluación inicial (Comprensión) **") },
} };
const std::array<LevelLabels, kLevels> kTaggedLabels { {
    { QStringLiteral("                -- % Mejora parcial (Materia):    "),
        QStringLiteral("                ** Evaluación inicial (Materia) **") },
    { QStringLiteral("                -- % Mejora parcial (Tema):    "),
        QStringLiteral("                ** Evaluación inicial (Tema) **") },
    { QStringLiteral("                -- % Mejora parcial (Lección):    "),
        QStringLiteral("                ** Evaluación inicial (Lección) **") },
} };
const std::array<QString, kLevels> kFinalLabels {
    QStringLiteral("** Porcentaje de mejora final (Materia):          "),
    QStringLiteral("** Porcentaje de mejora final (Tema):             "),
    QStringLiteral("** Porcentaje de mejora final (Lección):          "),
};

double average(const SummaryRow& r)
{
    // The table holds the sum of the scores: 300 over 4 attempts gives 75. An exercise without
    // attempts prints 0 instead of dividing by 0.
    return r.nAcuVeces != 0 ? r.nAcuPtje / r.nAcuVeces : 0;
}

// Improvement in per cent of a score over a base; 0 over a base of 0.
double improvement(double score, double base)
{
    return base != 0 ? (score - base) / base * 100 : 0;
}

// The chains of evaluations of the three levels over the course, in record
// order.
class Chains {
public:
    struct Level {
        double previousBest = 0, previousAverage = 0;
        double initialBest = 0, initialAverage = 0;
        double finalBest = 0, finalAverage = 0;
    };
    // What one evaluation step gave: a partial improvement, or the start of a chain.
    using Step = std::function<void(int level, bool partial, double best, double average)>;

    // The evaluation steps of a row, subject first; a row never attempted
    // takes none.
    void row(const SummaryRow& r, const Step& step = {})
    {
        // An unattempted evaluation neither opens a chain nor becomes the base of the next
        // comparison.
        if (r.nAcuVeces == 0)
            return;
        const bool flags[kLevels] = { r.lEvMateria, r.lEvTema, r.lEvLeccion };
        const double b = r.nMejorPtje, a = average(r);
        for (int i = 0; i < kLevels; ++i) {
            if (!flags[i])
                continue;
            Level& l = levels[size_t(i)];
            // A previous best above 0 marks an open chain. Bests of 50, 60 and 75 give a start,
            // then partial improvements of 20 and 25 per cent, while the final one goes from 20 to
            // 50, being measured from the first. After a best of 0 the next evaluation starts the
            // chain again.
            if (l.previousBest > 0) {
                l.finalBest = improvement(b, l.initialBest);
                l.finalAverage = improvement(a, l.initialAverage);
                if (step)
                    step(i, true, improvement(b, l.previousBest), improvement(a, l.previousAverage));
            } else {
                l.initialBest = b;
                l.initialAverage = a;
                if (step)
                    step(i, false, 0, 0);
            }
            // Must come after the comparisons above, which still need the earlier evaluation's
            // scores.
            l.previousBest = b;
            l.previousAverage = a;
            // Subject evaluations alone count towards the attempts in the control figure.
            if (i == 0)
                attempts += r.nAcuVeces;
        }
    }
    Figures figures() const
    {
        // The order is that of the code's groups: attempts, subject, topic. The lesson chain is
        // not carried. The "previous" scores are by now those of the last attempted evaluation, or
        // 0 if there was none.
        return { attempts, levels[0].previousBest, levels[0].previousAverage, levels[1].previousBest,
            levels[1].previousAverage };
    }

    std::array<Level, kLevels> levels {};
    double attempts = 0;
};

QString exerciseLine(const SummaryRow& r)
{
    return PONEC({}, 15) + PONEC(r.titulo, 25) + cell(r.nPeorPtje, 7, 2, 7) + cell(r.nMejorPtje, 7, 2, 7)
        + cell(average(r), 7, 2, 7) + cell(r.nPtjeMin, 9, 2, 9) + PONEC({}, 8) + PONEC(r.cAcuTiempo.left(5), 5)
        + PONEC({}, 5) + cell(r.nAcuVeces, 5, 0, 7);
}

} // namespace

Figures summaryFigures(const std::vector<SummaryRow>& rows)
{
    Chains chains;
    for (const SummaryRow& r : rows)
        chains.row(r);
    return chains.figures();
}

ReportText summaryText(Form form, const QString& student, const QDate& date, const QString& course,
    const std::vector<SummaryRow>& rows, common::Random& random)
{
    ReportText t(form);
    t.head({ kTitle, student, date, course, kHeadings });
    const std::array<LevelLabels, kLevels>& labels = form == Form::Tagged ? kTaggedLabels : kPlainLabels;
    GroupHeadings headings(kGroupHeadings, Tag::Body);
    Chains chains;
    for (const SummaryRow& r : rows) {
        headings.write(t, r.materia, r.tema, r.leccion);
        t.empty();
        t.line(Tag::Body, exerciseLine(r));
        // Called from inside row, so an evaluation's line lands right below its exercise. A row
        // with several flags gives several lines, subject first.
        chains.row(r, [&](int level, bool partial, double best, double avg) {
            const LevelLabels& l = labels[size_t(level)];
            if (!partial) {
                t.line(Tag::Body, l.initial);
                return;
            }
            // The subject's line ends in an empty cell of its own.
            t.line(Tag::Body,
                l.partial + cell(best, 7, 2, 7) + cell(avg, 7, 2, 7) + (level == 0 ? PONEC({}, 9) : QString()));
        });
    }
    t.rule(Tag::Body);
    t.rule(Tag::Body);
    for (int i = 0; i < kLevels; ++i) {
        const Chains::Level& l = chains.levels[size_t(i)];
        // A level with fewer than two chained evaluations has both at 0 and gets no line; nor does
        // one whose last scores equal its first.
        if (l.finalBest != 0 || l.finalAverage != 0)
            t.line(Tag::Body, kFinalLabels[size_t(i)] + cell(l.finalBest, 7, 2, 7) + cell(l.finalAverage, 7, 2, 7));
    }
    // Groups of three characters: with five figures the code has 21 characters, and a figure above
    // 46626 turns it into asterisks. The random draws usually make two printings of the same
    // figures differ, though both read back alike.
    const QString code = CONTRA(random, 3, chains.figures());
    t.line(Tag::Body, QStringLiteral("*** Cifra de control: ") + PONEC(code, 21) + QStringLiteral(" ***"));
    return t;
}

std::vector<SummaryRow> summaryRows(app::Program& p)
{
    dbf::Table& progress = p.tables.acumulad();
    const dbf::KeepRecord keepProgress(progress), keepExercises(p.tables.ejercici());
    const auto number = [&progress](const char* field) { return progress.number(QString::fromLatin1(field)); };
    const auto flag = [&progress](const char* field) { return progress.logical(QString::fromLatin1(field)); };
    std::vector<SummaryRow> rows;
    // Slots 3 and 6 of the session hold the student and course numbers; slot 7 supplies the course
    // text of the heading.
    const double student = p.session.aVariables[3].toNumber(), course = p.session.aVariables[6].toNumber();
    for (bool found = progress.locateNumbers(
             { { QStringLiteral("nUsuario"), student }, { QStringLiteral("nCurso"), course } });
         found; found = progress.continueLocate()) {
        const ExerciseTitles titles = TituloEj(
            p, progress.integer(QStringLiteral("nCurso")), progress.integer(QStringLiteral("nEjercicio")));
        // The values fill SummaryRow by position, so this order must follow the struct's; two
        // swapped scores would still compile.
        rows.push_back({ titles.materia, titles.tema, titles.leccion, titles.titulo, number("nPeorPtje"),
            number("nMejorPtje"), number("nAcuPtje"), number("nAcuVeces"), number("nPtjeMin"),
            progress.get(QStringLiteral("cAcuTiempo")).toText(), flag("lEvMateria"), flag("lEvTema"),
            flag("lEvLeccion") });
    }
    return rows;
}

bool ArmaResumenT(app::Program& p)
{
    return writeReport(p,
        summaryText(Form::Plain, studentName(p), reportDate(p), p.session.aVariables[7].toText(), summaryRows(p),
            p.random));
}

bool ArmaResumen(app::Program& p)
{
    return writeReport(p,
        summaryText(Form::Tagged, studentName(p), reportDate(p), p.session.aVariables[7].toText(), summaryRows(p),
            p.random));
}

} // namespace reports
