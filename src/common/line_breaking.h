#pragma once

#include <QString>

namespace common {

// Breaks a text into lines of about `width` characters by turning blanks into
// CR LF, after making every run of blanks one blank. The first line holds at most
// width - 1 characters, the others at most width, the last at most width + 1;
// line ends already in the text count as ordinary characters. A word longer than
// the width stays whole on a line of its own.
// PARTE("aaaaa bbbbb", 10) → "aaaaa\r\nbbbbb".
QString PARTE(const QString& text, int width);

// As PARTE, for reading texts printed under a heading column: the layout marks
// "{I}", "{J}", "{C}" are removed, a "{B}" picture line disappears with its line
// end, the text's own line ends are kept (no break is added where one already
// ends the stretch up to the blank found), and every line, the first included,
// begins with `indent` blanks. Five percent signs in a row also make a line end.
QString PARTEESP(const QString& text, int width, int indent = 0);

} // namespace common
