#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace app {
class Program;
}

namespace course {

// The chart template of the installation and the page written from it.
inline const QString kChartTemplate = QStringLiteral("sctl\\grafica1.csv");
inline const QString kChartPage = QStringLiteral("sctl/grafica1.htm"); // in the per-user folder

// One sheet of cells by row and column, numbered from 1 (A1 is row 1, column
// 1), as a comma-separated text file holds it: line r is row r, field c is
// column c; a field may be quoted ("a, b" and "" for a quote). Numbers are
// written with a point: 2.5.
class Sheet {
public:
    // The sheet of a file; none, with the reason in Spanish, when it cannot
    // be read.
    static std::optional<Sheet> read(const QString& path, QString* error);

    QString text(int row, int column) const; // trimmed; empty when the cell is
    // The cell's number; none when it holds anything else, or nothing.
    std::optional<double> number(int row, int column) const;
    void setNumber(int row, int column, double v);

    // "E24" for row 24, column 5.
    static QString cellName(int row, int column);

private:
    std::map<std::pair<int, int>, QString> cells_;
};

// The sponsor-banner chart, which only course data calls: the showings and
// minutes of banners 4, 9, 10 and 15 of sponsor 3 of project 1 in resban,
// by birth year (row 24: 1989 or before, a year of 0 included; row 25 later)
// and by sex (row 44: "f"; row 45 any other), added to the cells of the
// installation's template (counts in D to G, minutes in N to Q), written as
// the page sctl/grafica1.htm of the per-user folder with the figures and a
// bar chart of each block, replacing an earlier page. resban is left the
// selected table, after its last record. An empty text when the page is
// written; otherwise what failed (the template missing, a cell of the
// blocks without a number, the page not written), in Spanish.
QString GRAFICA1(app::Program& p);

} // namespace course
