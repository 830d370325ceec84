#pragma once

#include "evaluations/evaluation_window.h"
#include "evaluations/questionnaire.h"
#include "evaluations/questionnaire_layout.h"
#include "evaluations/questionnaires.h"

#include <QPointer>

#include <array>
#include <memory>

class QComboBox;
class QPlainTextEdit;

namespace ui {
class PictureButton;
}

namespace evaluations {

// The backdrop and the dialog of one questionnaire, with the handlers that
// join them to its state. Made on the first question; run() serves them
// until the graded questionnaire is closed or the cancel question says "Sí";
// the windows go with the object, the help staying open.
class QuestionnaireWindow {
public:
    QuestionnaireWindow(app::Program& p, Questionnaire& q, Form form);
    ~QuestionnaireWindow();
    QuestionnaireWindow(const QuestionnaireWindow&) = delete;
    QuestionnaireWindow& operator=(const QuestionnaireWindow&) = delete;

    void run();
    // The answer editor's text into the current written question's row.
    void storeEditor();

    // aCamposEv2[i], 1 to 32 (32: the five options' finish picture).
    QWidget* entry(int i) const { return aCamposEv2_[size_t(i)]; }
    QWidget* dialog() const;

private:
    class PageKeys;
    void build();
    void bind();
    void show(const Shown& s);
    void TecladoEv2(int key);
    void move(int by);
    void ValidaCheck(int box);
    void Califica();
    void grade(int item);
    void cancelQuestion();
    void MuestraTiempo1();
    void startTimer();
    void stopTimer();
    void end();
    void raiseDialog();

    app::Program& p_;
    Questionnaire& q_;
    Form form_;
    double countdownOrigin_ = 0; // the program clock's reading as the countdown (re)started
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<ui::Window> dialog_;
    std::array<QWidget*, 33> aCamposEv2_{};
    QWidget* oStatPre_ = nullptr;
    QWidget* oStatRes_ = nullptr;
    std::vector<QWidget*> choiceSet_, marks_, writtenSet_, gradeSet_;
    QPlainTextEdit* editor_ = nullptr;
    QPlainTextEdit* viewer_ = nullptr;
    QComboBox* oComboGB2_ = nullptr;
    ui::PictureButton* oXbpBoTe_ = nullptr;
    std::unique_ptr<PageKeys> pageKeys_;
};

} // namespace evaluations
