#pragma once

#include <QString>

#include <vector>

class QPrinter;

namespace ui {

// How a line of a report file is printed.
enum class ReportStyle {
    Head,     // "{04}": the report's head on page 1, centred and bold, its first line larger
    Heading,  // "{14}": the column headings, bold, repeated on every page
    Body,     // "{01}"
    BoldBody, // "{02}"
};

struct ReportLine {
    ReportStyle style = ReportStyle::Body;
    QString text; // without its tag and its trailing blanks
    bool rule = false; // a rule across the page in place of the text
    bool operator==(const ReportLine&) const = default;
};

// The lines of a report file with line tags. A tag followed by 17 "-" is a
// rule; a line without a tag keeps the style of the line above it; a tag that
// is none of the four is dropped. Lines end with CR LF (or LF).
//   "{04}TÍTULO\r\n{14}-----------------\r\n{01}uno\r\ndos\r\n"
//   → Head "TÍTULO", Heading rule, Body "uno", Body "dos"
std::vector<ReportLine> taggedLines(const QString& text);
// The lines of a plain report: body text, no tags, no rules.
std::vector<ReportLine> plainLines(const QString& text);

// The most columns a page shows: longer lines go on over further rows.
inline constexpr int kReportColumns = 114;

// One printed page. The first page holds the head, then the heading block,
// then the body; every later page a page head (the head's first line, the
// title), the heading block again, then the body where the page before left
// it. A report without a head has no page heads.
struct ReportPage {
    std::vector<ReportLine> lines; // in order from the top, each one row (the title on page 1 two)
    bool operator==(const ReportPage&) const = default;
};

// Lays the lines out in pages of `rows` rows of `columns` characters; the
// title of page 1 takes two rows. Every page takes at least one body row, so
// that a heading block taller than a page still ends.
std::vector<ReportPage> paginate(const std::vector<ReportLine>& lines, int rows, int columns = kReportColumns);

// Prints the lines on the printer's pages (a preview, a printer or a PDF file)
// in a monospaced font sized so that kReportColumns columns fill the width,
// with "Página n de m" at the foot of every page. The one painter of the
// report viewers.
void printReport(QPrinter& printer, const std::vector<ReportLine>& lines);

} // namespace ui
