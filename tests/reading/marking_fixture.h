#pragma once

#include "reading_fixture.h"

#include "course/message_boxes.h"

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace reading {
class MarkingField;
}

namespace markingtest {

// The marking exercise's windows while it runs: the backdrop (in front,
// running the loop) and the exercise window that it owns.
QWidget* exerciseWindow(QWidget* backdrop);
reading::MarkingField* textField(QWidget* backdrop);
QLineEdit* listLine(QWidget* backdrop);
QComboBox* gradeBox(QWidget* backdrop);
QPlainTextEdit* comparisonBox(QWidget* backdrop);

// A screenshot of the backdrop with the exercise window over it, as the
// student sees them (ui::saveScreenshot's folder and name).
void saveScreenshot(QWidget* backdrop, const QString& name);

// A click (or a double click) on the second letter of the n-th occurrence
// of a word in the field, through the window system as the student gives it.
void clickWord(reading::MarkingField* field, const QString& word, bool doubleClick = false, int occurrence = 1);
// Types the lines into the field, Return between them.
void typeSummary(reading::MarkingField* field, const QStringList& lines);
// Chooses a grade from the grade box with the arrow keys.
void chooseGrade(QComboBox* box, const QString& grade);

// The reading fixture's course with exercise 1 as a marking exercise on a
// short text of its own, and the course window on it.
class Markings : public readingtest::Readings {
protected:
    void SetUp() override;
    // Runs Marca(, , nOrigen, lPasaClaves) on exercise 1 as its step would,
    // with the minimum score given, while the student takes the steps; Marca's
    // value.
    bool runMarca(int nOrigen, bool lPasaClaves, double minimum,
        const std::function<void(readingtest::Student&)>& steps);
    // Marks two words, writes a summary and reaches the grading stage.
    void markWriteAndGrade(QWidget* backdrop);
    // The controls of the backdrop and the exercise window stand where the
    // layout says, in every stage, on this desktop (screenshots
    // "marking-<stage>-<W>x<H>").
    void checkMarkingLayout();

    std::optional<QByteArray> workFileBytes(const QString& name);
    QString keyWordsFile() const { return QStringLiteral("PA40000100001.txt"); }
    QString summaryFile() const { return QStringLiteral("PA50000100001202703021005") + QStringLiteral("00001.txt"); }
    QString resultFile() const { return QStringLiteral("R000010000100001.txt"); }

    static const QString kText;
    static const QStringList kSummary;
    std::unique_ptr<course::CourseWindow> window_;
    course::WindowState* st_ = nullptr;
    coursetest::Notices notices_;
};

} // namespace markingtest
