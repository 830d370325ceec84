#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace common {
class Random;
}
namespace dbf {
class Table;
}

namespace evaluations {

// One question of evalua2, as the questionnaire reads it once at its set-up.
struct Question {
    int recNo = 0;
    int nEvalua = 0;
    int nSecuencia = 0;
    QString cTipo; // "m" multiple choice; any other kind is a written question
    QString cPregunta; // without trailing blanks, as every text below
    std::array<QString, 5> cOpcion; // cOpcion1 to cOpcion5
    int nBuena = 0;
    double nValor = 0;
    QString cCategoria; // "i" indispensable, "m" important, " " neither
    QString mRespModelo;

    bool isChoice() const { return cTipo == QLatin1String("m"); }
};

// The questions of a questionnaire in record order: the evalua2 records of
// the course with that nEvalua, but for the choice questions whose right
// option the window does not offer (nBuena outside 1 to optionCount): no
// answer could be right.
std::vector<Question> readQuestions(dbf::Table& evalua2, int course, int nEvalua, int optionCount);

// One entry of aAzar: a question's record and its random key.
struct Drawn {
    int recNo = 0;
    int key = 0;
    bool operator==(const Drawn&) const = default;
};

// The shuffle: for the q questions in record order a key of the larger of 1
// and AZAR(q) each, then sorted by key; equal keys keep their record order.
std::vector<Drawn> shuffle(const std::vector<Question>& questions, common::Random& random);

// A choice of a tick box is the box's index in the window's control list:
// option k is box k + 9.
inline constexpr int kFirstBox = 10;

// aRespuestas, one row per question asked.
struct ChoiceRow {
    int chosen = 0; // the ticked box, 0 for none (and for a written question)
    int right = 0; // the right option's box, nBuena + 9; 0 for a written question
    double points = 0; // in points of 100
    QString category = QStringLiteral(" ");
    double weight = 0;
};

// aRespuestasT, one row per question asked.
struct WrittenRow {
    QString answer; // the student's written answer; empty for a choice question
    QString model; // the model answer; empty for a choice question
    double points = 0; // given by the self-grade
    QString category = QStringLiteral(" ");
    double weight = 0;
    bool graded = true; // nothing left to grade
    std::optional<double> factor; // of the last grade word chosen
};

// The self-grade words in the order the combo offers them.
const QStringList& gradeWords();
// The factor of a grade text: that of the first word it begins with; none
// when it begins with none ("Buena" 0.5, "Muy buena" 0.75, "No la supe" 0).
std::optional<double> gradeFactor(const QString& text);

// Review mark of an option.
enum class Mark { None, Right, Wrong };

// What the window shows of the question on screen.
struct OptionShown {
    QString text;
    bool ticked = false;
    bool enabled = true;
    QString mark = QStringLiteral(" "); // "Buena" or "Mala" and the category mark, in review
    Mark kind = Mark::None;
};
struct Shown {
    bool choice = true; // the choice controls, else the written-answer ones
    bool review = false;
    QString counter; // "Pregunta 3 de 12", the counter label and the question box
    QString question;
    QString points; // the points field
    std::vector<OptionShown> options; // one per option of the form
    QString answer; // the answer editor
    bool answerReadOnly = false;
    QString model; // the model-answer viewer: empty until review
    QString grade; // the grade combo's entry, in review
};

// How a press of the finish control (or the time-out) ends.
enum class Finish {
    Answering, // "No" to the first question: answering goes on, the countdown with it
    Review, // review mode: entered now, or going on after "No" to the closing question
    Closed, // lFin: the loop ends
};

// A confirmation with two lines; true for "Sí".
using Ask = std::function<bool(const QString& line1, const QString& line2)>;

// The refusal that leaving an ungraded written answer in review shows.
inline const QString kGradeFirst = QStringLiteral("Debes calificar tu respuesta antes de pasar a otra pregunta.");

// The state of one questionnaire, made afresh at each start, and the
// operations of its window that need no window. Rows and lists are indexed
// from 0 here; question j (from 1) is row j - 1.
class Questionnaire {
public:
    // The set-up: the first nBloquesPre questions of aAzar (all of them when
    // there are fewer) asked, their answer rows prepared, the countdown at
    // `seconds`. optionCount is 5 or 3.
    Questionnaire(const std::vector<Question>& read, std::vector<Drawn> drawn, int nBloquesPre, int optionCount,
                  double seconds);

    int count() const { return int(asked.size()); } // n, the nBloquesPre the handlers get
    int optionCount() const { return options_; }
    const Question& current() const { return asked[size_t(nSecEv2 - 1)]; }
    // A question's share of 100 points; 0 when every weight is 0.
    double share(double weight) const;

    // What the window shows when it opens, before any move.
    Shown opening(bool fiveOptions) const;
    // Moves by -1, 0 or +1 within the questions (no wrap-around) and tells
    // what to show; in review a wrong or missing choice loses its points.
    Shown MuestraPregunta(int move);
    // Whether the current question may be left: not in review while a
    // written answer with a model answer waits for its grade.
    bool Revisar() const;
    // A click on a tick box that is now ticked or clear: the question's
    // choice, or none.
    void ValidaCheck(int box, bool ticked);
    // The answer editor's text, kept for the current question when it is a
    // written one; a choice question keeps none.
    void storeAnswer(const QString& text);
    // The finish control: first the question that turns answering into
    // review, then the one that closes; the time-out enters review without
    // asking. Grades the choices and scores on entering review.
    Finish Califica(const Ask& ask);
    // A grade word chosen for the current written answer: its points, then
    // the score.
    void ActPun(const QString& selection);
    // The score with the two caps at 50 and the verdict flags.
    void CALCULARES();

    // The countdown: started (again) from the seconds left; each tick gives
    // the whole seconds gone since it started, so that a late tick loses
    // none. True at the tick that finds the time over (at or below 0): the
    // caller stores the editor's text and calls Califica, which takes the
    // time-over path.
    void startCountdown();
    bool tick(double elapsed);
    // "  4:59", and "0:00" once the time is over.
    QString timeText() const;
    // The score field: " 62.50".
    QString scoreText() const;

    // The counter text of question k: "Pregunta 3 de 12".
    QString counterText(int k) const;

    // The state, under the names its window knows.
    std::vector<Drawn> aAzar;
    std::vector<Question> asked; // the questions of aAzar elements 1 to n
    int nIniP = 0;
    int nSecEv2 = 1;
    double nValorTotal = 0;
    std::vector<ChoiceRow> aRespuestas;
    std::vector<WrittenRow> aRespuestasT;
    QStringList aSelecciones;
    double nPuntajeCal = 0;
    bool lRevisar = false;
    bool lFin = false;
    bool lFin1 = false;
    bool lCancela = false;
    double nDuraTot = 30;
    QString cTipoAnt;
    bool lFaltanIndi = false;
    bool lFaltanImpo = false;

private:
    int unanswered() const;
    int ungraded() const;
    void grade(); // the grading pass
    OptionShown option(int k, bool review); // k from 1
    int options_ = 5;
    double countdownFrom_ = 30; // seconds left when the countdown (re)started
    bool timeOver_ = false;
};

} // namespace evaluations
