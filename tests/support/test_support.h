#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

class QWidget;

// GoogleTest shows QStrings in messages as their text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

// Folder of the source tree's test fixtures.
QString fixturesDir();

// Types any text, ñ and accents included, into a widget as key events
// (QTest::keyClicks aborts on characters outside ASCII).
void typeText(QWidget* w, const QString& text);

// ui::saveScreenshot: a PNG of the widget into the folder named by
// QD_SCREENSHOTS, when set; the path written, or an empty text.
QString saveScreenshot(QWidget* w, const QString& name);

// The bytes of a file; fails the current test when it cannot be read.
QByteArray readFile(const QString& path);

// Writes the bytes as the whole file, making its folder first; fails the
// current test when it cannot be written.
void writeFile(const QString& path, const QByteArray& bytes);

// Writes a short mono 16-bit wave file of a tone.
void writeWaveFile(const QString& path, int milliseconds);

// Runs /usr/bin/python3 with a script; returns its standard output.
// Fails the current test when the script exits with an error.
QString runPython(const QString& script, const QStringList& args = {});

} // namespace testsupport
