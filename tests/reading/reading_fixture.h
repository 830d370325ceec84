#pragma once

#include "course/attempts.h"
#include "course/window_state.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QPlainTextEdit;

namespace readingtest {

// What a student does, step by step: each step runs as soon as what it waits
// for is there (a window in front, a notice), from inside the event loop
// that shows it, so that windows with loops of their own can be answered one
// inside the other. Steps run in the order they were given.
class Student {
public:
    Student();
    ~Student();
    // Runs `act` once `ready` holds.
    Student& when(std::function<bool()> ready, std::function<void()> act);
    // Runs `act` once the window with that object name is the one in front.
    Student& inFront(const QString& objectName, std::function<void(QWidget*)> act);
    // Answers the next "Confirmación" question with "Sí" or "No".
    Student& answer(bool yes);
    bool done() const { return steps_.empty(); }

private:
    void poll();
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::deque<Step> steps_;
    QObject context_; // the polls end with the student
};

// The visible window with that object name that takes input now (the front
// one of the nested loops), or null.
QWidget* inFrontNamed(const QString& objectName);
// The control with that object name in the window.
QWidget* control(QWidget* window, const QString& objectName);
// The summary window's editor.
QPlainTextEdit* editorOf(QWidget* v2);
// Types lines into the editor at its end, with key events carrying the text
// and Return between them.
void typeLines(QPlainTextEdit* editor, const QStringList& lines);

// A course of one lesson for the reading steps, on the fixture's empty
// tables, and a course window whose steps run the reading subsystem.
class Readings : public coursetest::Attempts {
protected:
    void SetUp() override;
    // The exercise's reading text: a title, a picture and `words` words in
    // paragraphs, and its key-word lists.
    void setReading(int exercise, int words);
    std::unique_ptr<course::CourseWindow> openReadings();
    // Opens the panel and the summary window on this desktop and checks where
    // their controls stand; the summary window's screenshot is
    // "summary-window-<W>x<H>".
    void checkWindowLayouts();

    int course_ = 0, ana_ = 0;
};

} // namespace readingtest
