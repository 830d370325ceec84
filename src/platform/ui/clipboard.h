#pragma once

#include <QString>

namespace ui {

// The plain text on the clipboard; empty when it holds none.
QString clipboardText();
void setClipboardText(const QString& text);
// Leaves the clipboard empty.
void clearClipboard();

} // namespace ui
