#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// The two programs that show a report file, in Windows-1252, given its path.
// Both offer "Imprimir…" (the print dialog, which also writes a PDF file).
//
// The plain viewer stands in for Notepad: the text read-only in a monospaced
// font, without wrapping, beside the program; opening it returns at once. It
// is owned by `owner` (the course window), so it closes with it. Returns the
// window.
QWidget* showPlainReport(const QString& path, QWidget* owner);
// The tagged viewer stands in for the printing program: the pages of a file
// with line tags (report_pages.h) in a window of its own in front of `owner`;
// returns when the reader closes it.
void showTaggedReport(const QString& path, QWidget* owner);

// Where the reports hand their file: by default the two viewers above; a test
// puts its own calls in their place.
struct ReportViewers {
    std::function<void(const QString& path, QWidget* owner)> plain = showPlainReport;
    std::function<void(const QString& path, QWidget* owner)> tagged = showTaggedReport;
};

} // namespace ui
