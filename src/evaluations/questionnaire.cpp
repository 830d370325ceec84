/*
 * Reads questions from a table, shuffles them and carries one attempt from the first answer to the
 * final score, without needing a window. Each question asked has a row in aRespuestas and another
 * in aRespuestasT at the same index, so nSecEv2 - 1 finds the question, both rows and its
 * aSelecciones entry. While answering, ValidaCheck and storeAnswer fill the rows. Califica, called
 * on a press or after the tick that ends the time, turns review on, zeroes missed choices and
 * scores; in review ActPun converts a self-grade into points and scores again.
 */
#include "evaluations/questionnaire.h"

#include "common/line_breaking.h"
#include "common/random.h"
#include "common/time_texts.h"
#include "data/layouts.h"
#include "platform/dbf/guards.h"
#include "platform/value/format.h"

#include <algorithm>

namespace evaluations {

namespace {

// Option texts are broken into lines of this many characters once a question
// has been moved to; the five-option window's opening display uses 68.
constexpr int kOptionWidth = 51;
constexpr int kOpeningOptionWidth = 68;
constexpr int kOpeningQuestionWidth = 62;

// A written row starts with the answer " ", so emptiness has to be tested after trimming.
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

QString categoryMark(const QString& category)
{
    if (category == QLatin1String("i"))
        return QStringLiteral("**");
    if (category == QLatin1String("m"))
        return QStringLiteral("*");
    return QStringLiteral(" ");
}

QString points(double v) { return value::str(v, 6, 2); }

} // namespace

std::vector<Question> readQuestions(dbf::Table& t, int course, int nEvalua, int optionCount)
{
    const dbf::KeepRecord keep(t);
    t.indexNumbers({QStringLiteral("nCurso"), QStringLiteral("nEvalua")});
    std::vector<Question> list;
    for (bool found = t.locateNumbers({{QStringLiteral("nCurso"), double(course)},
                                       {QStringLiteral("nEvalua"), double(nEvalua)}});
         found; found = t.continueLocate()) {
        Question q;
        q.recNo = t.recNo();
        q.nEvalua = t.integer(QStringLiteral("nEvalua"));
        q.nSecuencia = t.integer(QStringLiteral("nSecuencia"));
        q.cTipo = t.text(QStringLiteral("cTipo"));
        q.cPregunta = t.text(QStringLiteral("cPregunta"));
        for (int k = 1; k <= 5; ++k)
            q.cOpcion[size_t(k - 1)] = t.text(QStringLiteral("cOpcion%1").arg(k));
        q.nBuena = t.integer(QStringLiteral("nBuena"));
        q.nValor = t.number(QStringLiteral("nValor"));
        q.cCategoria = t.text(QStringLiteral("cCategoria"));
        if (q.cCategoria.isEmpty())
            q.cCategoria = QStringLiteral(" ");
        q.mRespModelo = value::rtrim(t.get(data::kEvalua2RespModeloPos).toText());
        // With three options offered, nBuena 4 is dropped. As nBuena is at least 1 for the choice
        // questions kept, their right box is never 0, the value that marks a written question in
        // grade() and CALCULARES().
        if (q.isChoice() && (q.nBuena < 1 || q.nBuena > optionCount))
            continue;
        list.push_back(q);
    }
    return list;
}

std::vector<Drawn> shuffle(const std::vector<Question>& questions, common::Random& random)
{
    const double q = double(questions.size());
    std::vector<Drawn> drawn;
    drawn.reserve(questions.size());
    // A draw of 0.6 is cut to 0 and raised to 1. Two questions can draw the same key.
    for (const Question& question : questions)
        drawn.push_back({question.recNo, std::max(1, int(random.AZAR(q)))});
    // Has to be stable for equal keys to keep record order: keys 3, 1, 3 give the second question,
    // then the first, then the third.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.key < b.key; });
    return drawn;
}

const QStringList& gradeWords()
{
    static const QStringList words{QStringLiteral("Excelente"), QStringLiteral("Muy buena"), QStringLiteral("Buena"),
                                   QStringLiteral("Regular"),   QStringLiteral("Mala"),      QStringLiteral("No la supe")};
    return words;
}

std::optional<double> gradeFactor(const QString& text)
{
    // Runs parallel to gradeWords(), so a change to the order or number of words there needs the
    // same change here.
    static const double factors[] = {1, 0.75, 0.5, 0.25, 0, 0};
    const QStringList& words = gradeWords();
    for (qsizetype i = 0; i < words.size(); ++i)
        if (text.startsWith(words[i]))
            return factors[i];
    return std::nullopt;
}

Questionnaire::Questionnaire(const std::vector<Question>& read, std::vector<Drawn> drawn, int nBloquesPre,
                             int optionCount, double seconds)
    : aAzar(std::move(drawn))
    , nDuraTot(seconds)
    , options_(optionCount)
    , countdownFrom_(seconds)
{
    // A negative nBloquesPre becomes 0 before the conversion to size_t, which would otherwise make
    // it a huge number. The body uses aAzar because `drawn` has been moved from.
    const size_t n = std::min(size_t(std::max(nBloquesPre, 0)), aAzar.size());
    for (size_t j = 0; j < n; ++j) {
        // The iterator is dereferenced below, so each drawn recNo must occur in `read`, as it does
        // when shuffle was given the same list.
        const auto it = std::find_if(read.begin(), read.end(),
                                     [&](const Question& q) { return q.recNo == aAzar[j].recNo; });
        asked.push_back(*it);
    }
    // The total must be complete before the next loop calls share(). Weights 2, 3 and 5 add up to
    // 10, so the second question is worth 30 points.
    for (const Question& q : asked)
        nValorTotal += q.nValor;
    for (const Question& q : asked) {
        ChoiceRow c;
        WrittenRow w;
        c.category = w.category = q.cCategoria;
        c.weight = w.weight = q.nValor;
        if (q.isChoice()) {
            c.right = q.nBuena + kFirstBox - 1;
            // Full points are granted in advance and taken away by grade() or option() when the
            // choice is wrong or missing. A score computed before grade() would therefore count
            // unanswered choices as right.
            c.points = share(q.nValor);
        } else {
            w.answer = QStringLiteral(" ");
            w.model = q.mRespModelo;
            // Choice questions keep the default true, so ungraded() counts just the written ones,
            // including those without a model answer.
            w.graded = false;
        }
        aRespuestas.push_back(c);
        aRespuestasT.push_back(w);
        aSelecciones << QStringLiteral(" ");
    }
}

double Questionnaire::share(double weight) const
{
    return nValorTotal == 0 ? 0 : weight / nValorTotal * 100;
}

QString Questionnaire::counterText(int k) const
{
    return QStringLiteral("Pregunta ") + value::ltrim(value::str(k, 2)) + QStringLiteral(" de ")
        + value::ltrim(value::str(count(), 3));
}

// Needs at least one question asked and leaves the state untouched. The count is not trimmed here,
// unlike in counterText: five questions read "Pregunta 1 de  5".
Shown Questionnaire::opening(bool fiveOptions) const
{
    const Question& q = asked.front();
    Shown s;
    s.choice = q.isChoice();
    s.counter = QStringLiteral("Pregunta 1 de ") + value::str(count(), 2);
    s.question = fiveOptions ? common::PARTEESP(q.cPregunta.trimmed(), kOpeningQuestionWidth)
                             : q.cPregunta.trimmed();
    s.points = value::number(share(q.nValor), 2);
    for (int k = 1; k <= options_; ++k) {
        OptionShown o;
        o.text = common::PARTE(q.cOpcion[size_t(k - 1)].trimmed(),
                               fiveOptions ? kOpeningOptionWidth : kOptionWidth);
        s.options.push_back(o);
    }
    s.answer = QStringLiteral(" ");
    return s;
}

// In review this also changes the row, setting the points of a wrong or missing choice to 0. With
// right 11 and chosen 12, option 3 is marked "Mala" and option 2 stays unmarked, so the right
// answer is not pointed out.
OptionShown Questionnaire::option(int k, bool review)
{
    const Question& q = current();
    ChoiceRow& row = aRespuestas[size_t(nSecEv2 - 1)];
    OptionShown o;
    o.text = common::PARTE(q.cOpcion[size_t(k - 1)], kOptionWidth);
    const int box = k + kFirstBox - 1;
    if (!review) {
        o.ticked = row.chosen == box;
        return o;
    }
    o.enabled = false;
    const QString category = categoryMark(row.category);
    // Without a choice the test holds for every k, so each option is marked "Mala" and left
    // unticked.
    if (row.chosen == 0 || (box == row.chosen && row.chosen != row.right)) {
        o.ticked = row.chosen != 0;
        o.mark = QStringLiteral("Mala") + category;
        o.kind = Mark::Wrong;
        row.points = 0;
    } else if (box == row.chosen) {
        o.ticked = true;
        o.mark = QStringLiteral("Buena") + category;
        o.kind = Mark::Right;
    }
    return o;
}

Shown Questionnaire::MuestraPregunta(int move)
{
    // Copied before nSecEv2 moves, because current() follows it and cTipoAnt must hold the type of
    // the question being left.
    const QString left = current().cTipo;
    nSecEv2 = std::clamp(nSecEv2 + move, 1, count());
    cTipoAnt = left;
    const Question& q = current();
    const size_t j = size_t(nSecEv2 - 1);
    Shown s;
    s.choice = q.isChoice();
    s.review = lRevisar;
    s.counter = counterText(nSecEv2);
    s.question = q.cPregunta;
    if (s.choice) {
        // Must run before the points are read below, since option() may set them to 0 in review.
        for (int k = 1; k <= options_; ++k)
            s.options.push_back(option(k, lRevisar));
        s.points = points(aRespuestas[j].points);
        return s;
    }
    const WrittenRow& w = aRespuestasT[j];
    s.answer = w.answer;
    if (!lRevisar) {
        s.points = points(share(w.weight));
        return s;
    }
    s.points = points(w.points);
    s.answerReadOnly = true;
    s.model = q.mRespModelo;
    s.grade = aSelecciones[qsizetype(j)] == QLatin1String(" ") ? QStringLiteral("- Opciones -")
                                                               : aSelecciones[qsizetype(j)];
    return s;
}

// A choice question has an empty model, so it never holds the student back. A stored selection
// other than " " releases a written one, even if gradeFactor does not know the text.
bool Questionnaire::Revisar() const
{
    const size_t j = size_t(nSecEv2 - 1);
    return !(lRevisar && !blank(aRespuestasT[j].model) && aSelecciones[qsizetype(j)] == QLatin1String(" "));
}

// One number holds the choice, so ticking a second box replaces the first, and clearing a box
// leaves 0 whichever box it was.
void Questionnaire::ValidaCheck(int box, bool ticked)
{
    if (current().isChoice())
        aRespuestas[size_t(nSecEv2 - 1)].chosen = ticked ? box : 0;
}

void Questionnaire::storeAnswer(const QString& text)
{
    if (!current().isChoice())
        aRespuestasT[size_t(nSecEv2 - 1)].answer = text;
}

int Questionnaire::unanswered() const
{
    int n = 0;
    // A written question's chosen stays 0 and a choice question's answer stays empty, so the
    // combined test is decided by the field that applies to each kind.
    for (size_t j = 0; j < asked.size(); ++j)
        n += aRespuestas[j].chosen == 0 && blank(aRespuestasT[j].answer);
    return n;
}

int Questionnaire::ungraded() const
{
    return int(std::count_if(aRespuestasT.begin(), aRespuestasT.end(), [](const WrittenRow& w) {
        return !w.graded;
    }));
}

void Questionnaire::grade()
{
    for (ChoiceRow& c : aRespuestas)
        if (c.right != 0 && c.chosen != c.right)
            c.points = 0;
    for (WrittenRow& w : aRespuestasT)
        if (!blank(w.model) && blank(w.answer))
            w.points = 0;
}

Finish Questionnaire::Califica(const Ask& ask)
{
    // Tested before lRevisar because tick() has already set that flag: in the other order a
    // time-out would take the closing branch without being graded.
    if (nDuraTot <= 0) {
        nDuraTot = 1; // the next press takes the closing pass
    } else if (lRevisar) {
        const int n = ungraded();
        if (n > 0
            && !ask(QStringLiteral("El programa cerrará la ventana de evaluación para regresar a la ventana principal."),
                    QStringLiteral("No calificaste ") + value::str(n, 2) + QStringLiteral(" pregunta")
                        + (n > 1 ? QStringLiteral("s. ") : QStringLiteral(". ")) + QStringLiteral("¿Estás de acuerdo?")))
            return Finish::Review;
        lFin = true;
        return Finish::Closed;
    } else {
        const int n = unanswered();
        // The whole concatenation belongs to the second branch: n = 1 gives "Falta 1 respuesta
        // y…", n = 2 "Faltan 2 respuestas y…".
        const QString first = n == 0 ? QStringLiteral("Ya no se admitirán cambios.")
                                     : QStringLiteral("Falta") + (n > 1 ? QStringLiteral("n") : QString())
                + QStringLiteral(" ") + QString::number(n) + QStringLiteral(" respuesta")
                + (n > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" y ya no se admitirán cambios.");
        if (!ask(first, QStringLiteral("¿Está de acuerdo?")))
            return Finish::Answering;
    }
    lRevisar = true;
    // Must precede CALCULARES(), which adds up the points as the rows hold them.
    grade();
    CALCULARES();
    return Finish::Review;
}

void Questionnaire::ActPun(const QString& selection)
{
    if (current().isChoice())
        return;
    const size_t j = size_t(nSecEv2 - 1);
    WrittenRow& w = aRespuestasT[j];
    // Set even when the selection begins with no grade word; factor and points then keep their
    // earlier values.
    w.graded = true;
    aSelecciones[qsizetype(j)] = selection;
    if (const std::optional<double> factor = gradeFactor(selection)) {
        w.factor = factor;
        // A share of 30 points graded "Muy buena" gives 22.5. Another word later replaces this
        // value.
        w.points = share(w.weight) * *factor;
    }
    CALCULARES();
}

void Questionnaire::CALCULARES()
{
    // Flags, counts and score are rebuilt from the rows, so repeated calls do not accumulate and a
    // better self-grade can lift a cap.
    lFaltanIndi = lFaltanImpo = false;
    int indispensable = 0, failedIndispensable = 0, important = 0, failedImportant = 0;
    nPuntajeCal = 0;
    // A question fails by its answer, not by its points: one of weight 0
    // fails exactly when it would with a weight.
    const auto count = [&](const QString& category, bool failed, bool counts) {
        if (category == QLatin1String("i")) {
            indispensable += counts;
            failedIndispensable += failed;
        } else if (category == QLatin1String("m")) {
            important += counts;
            failedImportant += failed;
        }
    };
    for (const ChoiceRow& c : aRespuestas) {
        nPuntajeCal += c.points;
        // Both rows of a question carry its category, so the totals are counted in this loop
        // alone, for either kind. The written loop passes false and adds failures only.
        count(c.category, c.right != 0 && c.chosen != c.right, true);
    }
    for (const WrittenRow& w : aRespuestasT) {
        nPuntajeCal += w.points;
        // A written question with a model answer fails while it has no factor or a factor of 0;
        // without a model it cannot fail.
        count(w.category, !blank(w.model) && (!w.factor || *w.factor == 0), false);
    }
    // Strictly more than half: 2 failures out of 4 change nothing, 3 out of 4 bring a score of 80
    // down to 50. A lower score stays as it is.
    if (important > 0 && failedImportant > 0.5 * important) {
        lFaltanImpo = true;
        nPuntajeCal = std::min(50.0, nPuntajeCal);
    }
    if (indispensable > 0 && failedIndispensable > 0) {
        lFaltanIndi = true;
        nPuntajeCal = std::min(50.0, nPuntajeCal);
    }
}

void Questionnaire::startCountdown()
{
    // Needed whenever the caller's elapsed time restarts from 0; with the old base, tick() would
    // give back seconds already used.
    countdownFrom_ = nDuraTot;
}

bool Questionnaire::tick(double elapsed)
{
    if (timeOver_ || lRevisar)
        return false;
    // Elapsed time counts from startCountdown(), not from the previous tick: from 300, ticks at 10
    // and 13 leave 290 and 287.
    nDuraTot = countdownFrom_ - elapsed;
    if (nDuraTot > 0)
        return false;
    nDuraTot = 0;
    timeOver_ = lRevisar = lFin1 = true;
    return true;
}

QString Questionnaire::timeText() const
{
    // Califica sets nDuraTot to 1 after a time-out, so the flag decides here and not the seconds.
    return timeOver_ ? QStringLiteral("0:00") : common::FORMA(nDuraTot);
}

QString Questionnaire::scoreText() const { return value::str(nPuntajeCal, 6, 2); }

} // namespace evaluations
