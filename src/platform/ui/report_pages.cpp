/*
 * Turns a report file's text into styled lines, lays them out in pages and paints them.
 * taggedLines or plainLines makes the lines; printReport takes them, works out how many rows fit
 * on the printer's page and has paginate fill the pages before it paints. No state is kept between
 * calls, so the same lines can be laid out again for another paper size. Both paginate and
 * printReport reckon with a title two rows high: a change in one needs the same in the other.
 */
#include "platform/ui/report_pages.h"

#include "platform/value/format.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace ui {

namespace {

// The lines of a file's text, without their line ends; a final line end
// ends the last line and starts none.
QStringList fileLines(const QString& text)
{
    // The split gives "uno\r\ndos\r\n" as "uno\r", "dos\r" and an empty piece, which is dropped.
    // An empty text is one empty piece and so gives no lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

// "{nn}" at the start of a line.
bool hasTag(const QString& line)
{
    return line.size() >= 4 && line[0] == QLatin1Char('{') && line[1].isDigit() && line[2].isDigit()
        && line[3] == QLatin1Char('}');
}

const QString kRuleText(17, QLatin1Char('-'));

// Cuts a long line into rows: 250 characters at 114 columns give 114, 114 and 22. columns must be
// above 0, or the loop would not advance; paginate sees to that.
void wrapInto(const ReportLine& line, int columns, std::vector<ReportLine>& out)
{
    if (line.rule || line.text.size() <= columns) {
        out.push_back(line);
        return;
    }
    for (qsizetype i = 0; i < line.text.size(); i += columns)
        out.push_back({ line.style, value::rtrim(line.text.mid(i, columns)), false });
}

bool isBold(ReportStyle s)
{
    return s != ReportStyle::Body;
}

} // namespace

std::vector<ReportLine> taggedLines(const QString& text)
{
    std::vector<ReportLine> out;
    ReportStyle style = ReportStyle::Body;
    for (const QString& raw : fileLines(text)) {
        QString body = raw;
        bool tagged = false;
        if (hasTag(raw)) {
            body = raw.mid(4);
            const int tag = raw.mid(1, 2).toInt();
            tagged = true;
            if (tag == 4)
                style = ReportStyle::Head;
            else if (tag == 14)
                style = ReportStyle::Heading;
            else if (tag == 1)
                style = ReportStyle::Body;
            else if (tag == 2)
                style = ReportStyle::BoldBody;
            // any other tag is dropped and the style above goes on
        }
        body = value::rtrim(body);
        // Compared after trimming, so blanks behind the dashes do no harm. The tag need not be a
        // known one, but without a tag 17 dashes stay text.
        const bool rule = tagged && body == kRuleText;
        out.push_back({ style, rule ? QString() : body, rule });
    }
    return out;
}

std::vector<ReportLine> plainLines(const QString& text)
{
    std::vector<ReportLine> out;
    for (const QString& raw : fileLines(text))
        out.push_back({ ReportStyle::Body, value::rtrim(raw), false });
    return out;
}

std::vector<ReportPage> paginate(const std::vector<ReportLine>& lines, int rows, int columns)
{
    columns = std::max(columns, 1);
    // Only the leading Head lines, and the Heading lines straight after them, become the repeated
    // parts. Once the body has begun, a line of either style stays in it and is printed once.
    std::vector<ReportLine> head, block, body;
    size_t i = 0;
    for (; i < lines.size() && lines[i].style == ReportStyle::Head; ++i)
        wrapInto(lines[i], columns, head);
    for (; i < lines.size() && lines[i].style == ReportStyle::Heading; ++i)
        wrapInto(lines[i], columns, block);
    for (; i < lines.size(); ++i)
        wrapInto(lines[i], columns, body);

    std::vector<ReportPage> pages;
    size_t next = 0;
    do {
        ReportPage page;
        int used = 0;
        if (pages.empty()) {
            page.lines = head;
            used = int(head.size()) + (head.empty() ? 0 : 1); // the title's second row
        } else if (!head.empty()) {
            page.lines.push_back({ ReportStyle::Head, head.front().text, head.front().rule });
            used = 1;
        }
        page.lines.insert(page.lines.end(), block.begin(), block.end());
        used += int(block.size());
        // With 60 rows, 3 head rows and 2 heading rows, page 1 has used 3 + 1 + 2 = 6 and takes 54
        // body rows; a later page has used 1 + 2 = 3 and takes 57. The floor of 1 moves next on
        // while body rows remain, which ends the loop.
        const size_t room = size_t(std::max(1, rows - used));
        const size_t end = std::min(body.size(), next + room);
        page.lines.insert(page.lines.end(), body.begin() + long(next), body.begin() + long(end));
        next = end;
        pages.push_back(std::move(page));
    } while (next < body.size());
    return pages;
}

void printReport(QPrinter& printer, const std::vector<ReportLine>& lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();

    // A monospaced face, sized so that the columns fill the width.
    QFont regular(QStringLiteral("Liberation Mono"));
    regular.setStyleHint(QFont::Monospace);
    // A trial size to scale from: if the columns measure 6840 at 100 pixels and the area is 4560
    // wide, the size is 66.6, cut to 66. Rounding up could push the last columns off the page.
    regular.setPixelSize(100);
    const double wide = QFontMetricsF(regular, &printer).horizontalAdvance(QString(kReportColumns, QLatin1Char('M')));
    regular.setPixelSize(std::max(1, int(100 * area.width() / wide)));
    QFont bold = regular;
    bold.setBold(true);
    QFont title = bold;
    title.setPixelSize(regular.pixelSize() * 3 / 2);
    const QFontMetricsF metrics(regular, &printer);
    const double row = metrics.lineSpacing();
    const int rows = std::max(1, int(area.height() / row) - 2); // the last two: a gap and the footer

    // paginate's default columns are the kReportColumns measured above, so its full rows fit the
    // width.
    const std::vector<ReportPage> pages = paginate(lines, rows);
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            printer.newPage();
        double y = 0;
        bool first = true;
        for (const ReportLine& l : pages[n].lines) {
            // The line for which paginate counted a second row.
            const bool isTitle = n == 0 && first && l.style == ReportStyle::Head;
            first = false;
            const double height = isTitle ? 2 * row : row;
            const QRectF box(0, y, area.width(), height);
            if (l.rule) {
                painter.setPen(QPen(Qt::black, std::max(1.0, row / 14)));
                painter.drawLine(QPointF(0, y + height / 2), QPointF(area.width(), y + height / 2));
            } else {
                painter.setPen(Qt::black);
                painter.setFont(isTitle ? title : isBold(l.style) ? bold : regular);
                if (l.style == ReportStyle::Head)
                    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, l.text);
                else
                    painter.drawText(QPointF(0, y + metrics.ascent()), l.text);
            }
            y += height;
        }
        // The last line may have left the bold font or the rule's pen set.
        painter.setFont(regular);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, area.height() - row, area.width(), row), Qt::AlignHCenter | Qt::AlignVCenter,
            QStringLiteral("Página %1 de %2").arg(n + 1).arg(pages.size()));
    }
    painter.end();
}

} // namespace ui
