/*
 * Lays out report text in memory. ReportText only ever adds to one string, so the order of calls
 * is the order of lines, and its form decides whether lines get a tag. GroupHeadings writes into a
 * ReportText as rows change group, and reportBytes turns the finished string into the bytes for
 * the file.
 */
#include "reports/report_text.h"

#include "common/time_texts.h"
#include "platform/dbf/codepage.h"
#include "platform/value/format.h"

namespace reports {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

const HeadingWords kGroupHeadings { QStringLiteral("MATERIA: "), QStringLiteral("     TEMA: "),
    QStringLiteral("          LECCIÓN: ") };
const HeadingWords kEvaluationHeadings { QStringLiteral("MATERIA: "), QStringLiteral("  TEMA: "),
    QStringLiteral("    LECCIÓN: ") };

QString tagText(Tag tag)
{
    return QStringLiteral("{%1}").arg(int(tag), 2, 10, QLatin1Char('0'));
}

QString PONEC(const QString& text, int width)
{
    return value::padRight(value::rtrim(text), width) + QLatin1Char(' ');
}

QString CENTRADO(int width, const QString& text)
{
    const qsizetype blanks = text.size() < width ? (width - text.size()) / 2 : 0;
    return QString(blanks, QLatin1Char(' ')) + text.trimmed();
}

int SEG5(const QString& time)
{
    return common::CAS5(time);
}

QString cell(double value, int w, int d, int width)
{
    return PONEC(value::str(value, w, d), width);
}

QString capitals(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // QChar::toUpper gives one character for one, which keeps the length. The capital of ÿ is
        // U+0178, above 0xFF, so ÿ stays.
        const QChar upper = c.toUpper();
        if (upper.unicode() <= 0xFF)
            c = upper;
    }
    return out;
}

void ReportText::line(Tag tag, const QString& text)
{
    if (tagged())
        text_ += tagText(tag);
    text_ += text;
    text_ += kLineEnd;
}

void ReportText::empty()
{
    text_ += kLineEnd;
}

void ReportText::rule(Tag tag)
{
    if (tagged())
        line(tag, QString(17, QLatin1Char('-')));
    else
        line(tag, QString(kPlainWidth, QLatin1Char('-')));
}

void ReportText::append(const QString& lines)
{
    // Adds neither tag nor line end: the caller's text must already end its last line.
    text_ += lines;
}

void ReportText::head(const ReportHead& h)
{
    const QString student = QStringLiteral("Usuario: ") + h.student + QStringLiteral(" Fecha reporte: ")
        + value::dtoc(h.date);
    // The course is trimmed first because CENTRADO counts trailing blanks: a title of 20 letters
    // stored in 60 characters would get 23 blanks in front instead of 43.
    for (const QString& l : { h.title, student, h.course.trimmed() })
        line(Tag::Head, tagged() ? l : CENTRADO(kPlainWidth, l));
    // Goes through line, not empty, so that it carries its tag in the tagged form.
    line(Tag::Heading, {});
    rule(Tag::Heading);
    if (!h.headings.isEmpty()) {
        for (const QString& heading : h.headings)
            line(Tag::Heading, heading);
        rule(Tag::Heading);
    }
    line(Tag::Heading, {});
}

void GroupHeadings::write(ReportText& text, const QString& materia, const QString& tema, const QString& leccion)
{
    // For the rows (A, X) and (B, X) it writes A, X and then only B, as the topic title has not
    // changed. An empty title in the first row differs from the initial blank, so its heading is
    // written with no title.
    const auto level = [&](QString& last, const QString& title, const QString& word) {
        if (title == last)
            return;
        last = title;
        text.empty();
        text.line(tag_, word + title);
    };
    level(materia_, materia, words_.materia);
    level(tema_, tema, words_.tema);
    level(leccion_, leccion, words_.leccion);
}

QByteArray reportBytes(const QString& text)
{
    // The detour through code page 850 is what turns a character such as €, which Windows-1252 has
    // but 850 lacks, into "?".
    return dbf::toWindows1252(dbf::fromCp850(dbf::toCp850(text)));
}

} // namespace reports
