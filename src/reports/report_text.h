#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// The frame that every report is built on, without tables or windows: cells,
// the two forms and their line tags, the head, the group headings, and the
// bytes of the report file. A report gathers its rows into small structs,
// then builds its text with a ReportText:
//
//   ReportText t(Form::Tagged);
//   t.head({ "BITÁCORA DE TRABAJO", "Ana Pérez", date, "Curso", { "  Ejercicio   Puntaje" } });
//   t.line(Tag::Body, PONEC("Uno", 40) + cell(95, 6, 2, 6));
//   t.rule(Tag::Body);
//   writeReport(p, t); // report_output.h: the file and its viewer
namespace reports {

// The plain form, for Notepad's place, and the tagged one, for the printing
// program's.
enum class Form { Plain, Tagged };

// The line tags of the tagged form.
enum class Tag {
    Head = 4,     // the three head lines
    Heading = 14, // the heading block between the head and the body
    Body = 1,
    Body2 = 2,    // second body style (the evaluations report)
};
// "{04}", "{14}", "{01}", "{02}".
QString tagText(Tag tag);

// The width of the plain form: its head is centred in it and its rules fill it.
inline constexpr int kPlainWidth = 107;

// A column cell: the text without its trailing blanks (leading ones stay),
// cut or padded to `width`, then one blank. PONEC("  ab  ", 5) → "  ab  ".
QString PONEC(const QString& text, int width);
// ⌊(width − length) / 2⌋ blanks, length counted with the text's blanks, then
// the text trimmed; no blanks when it is as wide as the width or wider.
// CENTRADO(10, "abcd") → "   abcd".
QString CENTRADO(int width, const QString& text);
// Seconds of an "HH:MM" text (any seconds ignored, a non-numeric part 0).
int SEG5(const QString& time);
// A number cell: the number right-aligned in w characters with d decimals
// (rounded half away from zero; w asterisks when it does not fit), through
// PONEC with the cell's width. cell(2.675, 6, 2, 6) → "  2.68 ".
QString cell(double value, int w, int d, int width);
// Capitals that keep the text's length: á → Á, ñ → Ñ; a letter whose capital
// is no single character of Latin-1 stays as it is (ß, µ, ÿ).
QString capitals(const QString& text);

// The head of a report: its title, the student's display name, the date of
// the report, the course title and the column heading lines.
struct ReportHead {
    QString title;
    QString student;
    QDate date;
    QString course;
    QStringList headings;
};

// A report's text, line by line, every line ended with CR LF.
class ReportText {
public:
    explicit ReportText(Form form)
        : form_(form)
    { }
    Form form() const { return form_; }
    bool tagged() const { return form_ == Form::Tagged; }

    // The text after its tag in the tagged form, alone in the plain one.
    void line(Tag tag, const QString& text);
    // A bare line end: the empty lines carry no tag in either form.
    void empty();
    // 107 "-" in the plain form; the tag and 17 "-" in the tagged one.
    void rule(Tag tag);
    // Text already laid out in lines, tags included where it has them.
    void append(const QString& lines);
    // The eight lines of the head: title, student and date, course (centred
    // in the plain form, after "{04}" in the tagged one), an empty line, a
    // rule, the heading lines, a rule, an empty line (the heading block has
    // "{14}" in the tagged form). Without heading lines, one rule only.
    void head(const ReportHead& head);

    const QString& text() const { return text_; }

private:
    Form form_;
    QString text_;
};

// The group headings of the reports grouped by subject, topic and lesson:
// each level remembers the last title it wrote (one blank at first) and
// writes an empty line and its heading when a row's title differs from it,
// as whole texts; each level is compared with its own last title only.
struct HeadingWords {
    QString materia, tema, leccion;
};
// "MATERIA: ", "     TEMA: ", "          LECCIÓN: ".
extern const HeadingWords kGroupHeadings;
// "MATERIA: ", "  TEMA: ", "    LECCIÓN: " (the evaluations report).
extern const HeadingWords kEvaluationHeadings;

class GroupHeadings {
public:
    GroupHeadings(const HeadingWords& words, Tag tag)
        : words_(words)
        , tag_(tag)
    { }
    // Titles without trailing blanks.
    void write(ReportText& text, const QString& materia, const QString& tema, const QString& leccion);

private:
    HeadingWords words_;
    Tag tag_;
    QString materia_ = QStringLiteral(" "), tema_ = QStringLiteral(" "), leccion_ = QStringLiteral(" ");
};

// The report file's bytes: the text in Windows-1252, where every character
// that code page 850 or Windows-1252 lacks is "?".
QByteArray reportBytes(const QString& text);

} // namespace reports
