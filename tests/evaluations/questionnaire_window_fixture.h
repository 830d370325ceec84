#pragma once

#include "course/actions.h"
#include "course/course_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "question_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace evaltest {

// Counts the presses of the mouse that reach a widget.
class Presses : public QObject {
public:
    explicit Presses(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// Where a window given that box stands once placed in whole pixels.
inline ui::Box inPixels(const ui::Box& box)
{
    const double h = ui::desktopSize().height();
    return ui::fromQt(ui::pixels(ui::toQt(box, h)), h);
}

// The windows of a running evaluation.
struct Windows {
    QWidget* backdrop = nullptr;
    QWidget* dialog = nullptr;

    // aCamposEv2[i]; 32 is the five options' finish picture on the backdrop.
    template <class T = QWidget> T* at(int i) const
    {
        const QString name = QStringLiteral("aCamposEv2_%1").arg(i);
        return (i == 32 ? backdrop : dialog)->findChild<T*>(name);
    }
    QString text(int i) const { return at<QLabel>(i)->text(); }
    template <class T = QWidget> T* named(const char* name) const
    {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        return w ? w : backdrop->findChild<T*>(QLatin1String(name));
    }
    QPlainTextEdit* editor() const { return at<QPlainTextEdit>(30); }
    QCheckBox* box(int option) const { return at<QCheckBox>(9 + option); }
    QString counter() const { return named<QGroupBox>("oStatPre")->title(); }
};

// The exercise's help stands in front, with the focus, shows that text and
// takes input (a selection with Ctrl+A).
void expectHelpInFront(app::Program& p, const QString& text);

// Answers the next "Confirmación" with that button ("Sí", "No", "Aceptar"),
// keeping its two lines.
void answerNext(const QString& button, QStringList* lines = nullptr);

// Runs an exercise's step from the course window, as the student does with
// its big button.
class CourseSteps : public Questions {
protected:
    // Opens the course window, presses ENTRAR AL EJERCICIO and runs `drive`
    // on the evaluation once its dialog (named dialogName) shows; once the
    // step has ended, `after`; then leaves the course. False when the dialog
    // did not show (or no drive was given).
    bool runStep(const std::function<void(const Windows&)>& drive, const std::function<void()>& after = {});

    course::WindowState* st = nullptr;
    course::CourseWindow* courseWindow = nullptr;
    double now = 36000;
    QString dialogName = QStringLiteral("oDlgEv2");
};

// A course whose exercise 30 runs a questionnaire step, and the questions of
// its questionnaires 7 (a written question first, five questions) and 8 (a
// choice first).
class QuestionnaireWindows : public CourseSteps {
protected:
    void SetUp() override;
    // The exercise's step.
    void step(const QString& call);

    // The records of questionnaire 7 and 8 (the shuffle from the seed 0
    // asks them in the order listed in the comments of SetUp).
    int written1 = 0, choiceI = 0, choiceM = 0, written2 = 0, choice3 = 0;
    int first8 = 0;
};

} // namespace evaltest
