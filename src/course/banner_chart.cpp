/*
 * Adds the banner records of one project and sponsor to the figures of a template sheet and writes
 * the outcome as an HTML page with tables and SVG bar charts. GRAFICA1 drives the work:
 * Sheet::read turns the template into a map of cells, the cells to be summed are checked, the
 * records are added and page renders the sheet. Titles and headers come from the sheet too, so the
 * positions set here must agree with the template's layout. GRAFICA1 returns an empty text on
 * success and otherwise the message that says what failed.
 */
#include "course/banner_chart.h"

#include "app/program.h"
#include "platform/os/text_files.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>

namespace course {

namespace {

// The banners that the chart counts, each with its column of showings and
// its column of minutes (D to G, N to Q).
struct ChartBanner {
    int banner, countColumn, timeColumn;
};
// The tables and charts read four consecutive columns from each start in kMeasureColumns, so the
// columns here must run without gaps from 4 and from 14.
constexpr std::array<ChartBanner, 4> kBanners { { { 4, 4, 14 }, { 9, 5, 15 }, { 10, 6, 16 },
    { 15, 7, 17 } } };
constexpr int kProject = 1, kSponsor = 3;
constexpr int kLastEarlyYear = 1989;

// A block of two rows of figures: its title in column A two rows above, the
// title of each measure one row above the headers, the headers (the banners'
// names) in the row above the figures, the rows' names left of the figures.
struct Block {
    int firstRow; // the second row follows it
};
// For the block at 24 the figures are in rows 24 and 25, the headers in row 23, the measure titles
// in row 22 and the block title in row 21.
constexpr Block kByYear { 24 }, kBySex { 44 };
constexpr std::array<int, 2> kMeasureColumns { 4, 14 };

QString figure(double v)
{
    // Zeros are cut only while a point remains: 12.50 becomes 12.5 and 100.00 becomes 100, whose
    // own zeros stay.
    QString s = value::number(v, 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString esc(const QString& s)
{
    return s.toHtmlEscaped();
}

// A bar chart of one block and measure: a group of two bars per banner.
QString barChart(const Sheet& sheet, const Block& block, int firstColumn)
{
    constexpr double width = 520, height = 260, left = 40, bottom = 40, top = 40;
    // Each group gets (520 - 40 - 20) / 4 = 115 units, of which two bars and the gap of 4 between
    // them take 76.
    constexpr double groupWidth = (width - left - 20) / 4, barWidth = 36;
    const std::array<const char*, 2> colours { "#000080", "#e08000" };
    double highest = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            highest = std::max(highest, sheet.number(block.firstRow + r, firstColumn + c).value_or(0));
    // The plot is 260 - 40 - 40 = 180 units high, so a highest figure of 90 gives a scale of 2.
    // Without a figure above 0 the scale is 0, which avoids the division by zero and draws flat
    // bars.
    const double scale = highest > 0 ? (height - top - bottom) / highest : 0;
    const double base = height - bottom;

    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                 "viewBox=\"0 0 %1 %2\" role=\"img\" font-family=\"Arial, sans-serif\">\n")
                      .arg(width)
                      .arg(height);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#404040\"/>\n")
               .arg(left)
               .arg(base)
               .arg(width - 10);
    for (int r = 0; r < 2; ++r) {
        const double x = left + r * 200;
        // The sheet's text is put in last, because a further arg call would also replace a place
        // marker such as %1 inside that text.
        svg += QStringLiteral("<rect x=\"%1\" y=\"10\" width=\"12\" height=\"12\" fill=\"%2\"/>"
                              "<text x=\"%3\" y=\"21\" font-size=\"12\">%4</text>\n")
                   .arg(x)
                   .arg(QLatin1String(colours[size_t(r)]))
                   .arg(x + 16)
                   .arg(esc(sheet.text(block.firstRow + r, firstColumn - 1)));
    }
    for (int c = 0; c < 4; ++c) {
        const double groupX = left + 10 + c * groupWidth;
        for (int r = 0; r < 2; ++r) {
            const int row = block.firstRow + r, column = firstColumn + c;
            const double v = sheet.number(row, column).value_or(0);
            // SVG does not allow a negative height, so a figure below 0 gets a flat bar; its label
            // still shows the figure. As y grows downwards in SVG, the bar's top is at base - h.
            const double h = std::max(0.0, v * scale);
            const double x = groupX + r * (barWidth + 4);
            svg += QStringLiteral(
                "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\">"
                "<title>%6: %7</title></rect>"
                "<text x=\"%8\" y=\"%9\" font-size=\"11\" text-anchor=\"middle\">%7</text>\n")
                       .arg(x)
                       .arg(base - h)
                       .arg(barWidth)
                       .arg(h)
                       .arg(QLatin1String(colours[size_t(r)]))
                       .arg(Sheet::cellName(row, column), figure(v))
                       .arg(x + barWidth / 2)
                       .arg(base - h - 4);
        }
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"12\" text-anchor=\"middle\">%3</text>\n")
                   .arg(groupX + barWidth + 2)
                   .arg(base + 18)
                   .arg(esc(sheet.text(block.firstRow - 1, firstColumn + c)));
    }
    return svg + QStringLiteral("</svg>\n");
}

QString figuresTable(const Sheet& sheet, const Block& block, int firstColumn)
{
    QString html = QStringLiteral("<table>\n<tr><th></th>");
    for (int c = 0; c < 4; ++c)
        html += QStringLiteral("<th>%1</th>").arg(esc(sheet.text(block.firstRow - 1, firstColumn + c)));
    html += QStringLiteral("</tr>\n");
    for (int r = 0; r < 2; ++r) {
        const int row = block.firstRow + r;
        html += QStringLiteral("<tr><th>%1</th>").arg(esc(sheet.text(row, firstColumn - 1)));
        for (int c = 0; c < 4; ++c) {
            const int column = firstColumn + c;
            // The cell name serves as the id, as in "D24"; it is unique on the page because the
            // blocks and measures share no cells. A cell without a number shows 0.
            html += QStringLiteral("<td id=\"%1\">%2</td>")
                        .arg(Sheet::cellName(row, column), figure(sheet.number(row, column).value_or(0)));
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString page(const Sheet& sheet)
{
    const QString title = esc(sheet.text(1, 1));
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n<style>\n"
                                  "body { font-family: Arial, sans-serif; color: #202020; margin: 2em; }\n"
                                  "table { border-collapse: collapse; margin: 0.5em 0 1em; }\n"
                                  "th, td { border: 1px solid #a0a0a0; padding: 0.2em 0.6em; }\n"
                                  "td { text-align: right; }\n"
                                  "</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(title);
    if (const QString note = sheet.text(2, 1); !note.isEmpty())
        html += QStringLiteral("<p>%1</p>\n").arg(esc(note));
    // Two blocks with two measures each give four tables, each followed by the chart of the same
    // figures.
    for (const Block& block : { kByYear, kBySex }) {
        html += QStringLiteral("<h2>%1</h2>\n").arg(esc(sheet.text(block.firstRow - 3, 1)));
        for (int column : kMeasureColumns) {
            html += QStringLiteral("<h3>%1</h3>\n").arg(esc(sheet.text(block.firstRow - 2, column)));
            html += figuresTable(sheet, block, column);
            html += barChart(sheet, block, column);
        }
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

// Splits comma-separated text into rows of fields.
std::vector<QStringList> splitFields(const QString& text)
{
    // One pass with a quote flag: inside quotes, commas and line ends belong to the field and a
    // doubled quote stands for one. The line a,"b ""c"", d" gives the two fields a and b "c", d.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    // The second flag tells whether anything was read since the last line end. It keeps a last
    // line that has no line end, and prevents an extra row when the text finishes with one.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        any = true;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one line end; taken as two it would add an empty row and shift the
            // fixed row numbers. A blank line does give a row, so the rows below it keep their
            // places.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

} // namespace

std::optional<Sheet> Sheet::read(const QString& path, QString* error)
{
    const std::optional<QString> text = os::readTextFile(path, error);
    if (!text)
        return std::nullopt;
    Sheet sheet;
    const std::vector<QStringList> rows = splitFields(*text);
    // Rows and columns are stored counting from 1, as in a spreadsheet. Blank cells are left out,
    // so text gives an empty string for them and number gives none.
    for (size_t r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].trimmed().isEmpty())
                sheet.cells_[{ int(r) + 1, int(c) + 1 }] = rows[r][c].trimmed();
    return sheet;
}

QString Sheet::text(int row, int column) const
{
    const auto it = cells_.find({ row, column });
    return it == cells_.end() ? QString() : it->second;
}

std::optional<double> Sheet::number(int row, int column) const
{
    // An absent cell arrives here as an empty text, which fails to convert, so it gives none just
    // as a cell with words does.
    bool ok = false;
    const double v = text(row, column).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void Sheet::setNumber(int row, int column, double v)
{
    // Seventeen significant digits bring a double back unchanged. This matters because each
    // addition reads the sum back from its text, and a shorter form would lose a little at every
    // record.
    cells_[{ row, column }] = QString::number(v, 'g', 17);
}

QString Sheet::cellName(int row, int column)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1: column 28 gives B, then (28 - 1) /
    // 26 = 1 gives A, so "AB".
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

QString GRAFICA1(app::Program& p)
{
    const os::PathResolver::Result found = p.paths.resolve(kChartTemplate);
    if (!found.ok() || !found.exists)
        return QStringLiteral("No se encuentra la plantilla de la gráfica %1 en la instalación.")
            .arg(kChartTemplate);
    QString error;
    std::optional<Sheet> sheet = Sheet::read(found.path, &error);
    if (!sheet)
        return QStringLiteral("No se puede leer la plantilla de la gráfica %1: %2").arg(found.path, error);
    // The summing below dereferences number without a test, so each of its 2 x 2 x 4 x 2 = 32
    // cells must hold a number before the first record is read. The figures already in the
    // template are the starting values of the sums.
    for (const Block& block : { kByYear, kBySex })
        for (int row : { block.firstRow, block.firstRow + 1 })
            for (const ChartBanner& b : kBanners)
                for (int column : { b.countColumn, b.timeColumn })
                    if (!sheet->number(row, column))
                        return QStringLiteral(
                            "La plantilla de la gráfica %1 no tiene un número en la celda %2.")
                            .arg(found.path, Sheet::cellName(row, column));

    dbf::Table& resban = p.tables.resban();
    p.tables.workspace().select(resban.alias());
    resban.forEach([&] {
        if (resban.integer(QStringLiteral("nIdProyec")) != kProject
            || resban.integer(QStringLiteral("nIdPatroc")) != kSponsor)
            return;
        const int banner = resban.integer(QStringLiteral("nIdBanner"));
        const auto b = std::find_if(
            kBanners.begin(), kBanners.end(), [banner](const ChartBanner& c) { return c.banner == banner; });
        // Records of banners outside kBanners have no column and are passed over.
        if (b == kBanners.end())
            return;
        const double showings = resban.number(QStringLiteral("nVecesEx"));
        // The stored amount is divided by 60 for the minutes columns: 90 adds 1.5.
        const double minutes = resban.number(QStringLiteral("nSegAcu")) / 60;
        // The limit year is included: 1989 goes to row 24 and 1990 to row 25.
        const int yearRow
            = kByYear.firstRow + (resban.integer(QStringLiteral("nAnoNac")) <= kLastEarlyYear ? 0 : 1);
        // Only a text of exactly "f" selects row 44; any other, an empty one or "F" included,
        // selects row 45.
        const int sexRow
            = kBySex.firstRow + (resban.text(QStringLiteral("cSexo")) == QLatin1String("f") ? 0 : 1);
        // Each counted record goes into both blocks, once by year and once by sex, so the two
        // blocks grow by the same totals.
        for (int row : { yearRow, sexRow }) {
            sheet->setNumber(row, b->countColumn, *sheet->number(row, b->countColumn) + showings);
            sheet->setNumber(row, b->timeColumn, *sheet->number(row, b->timeColumn) + minutes);
        }
    });

    const QString target = QDir(p.session.cDirUsu).filePath(kChartPage);
    // The earlier page is removed before writing, so that a failed write does not leave it there
    // to be taken for the new one.
    if (QFile::exists(target) && !QFile::remove(target))
        return QStringLiteral("No se puede borrar la página anterior de la gráfica %1.").arg(target);
    if (!os::writeTextFile(target, page(*sheet), &error))
        return QStringLiteral("No se puede escribir la página de la gráfica %1: %2").arg(target, error);
    return {};
}

} // namespace course
