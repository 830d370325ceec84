#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace reading {

// The text field of the word-marking exercise. It shows a text with CR LF
// line ends, holding one position per line break where the text holds two,
// and reports where the student clicks as a caret counted in the text, from
// 1 before its first character. While it marks, a press does not select:
// each release of a click is one click, and a double click comes after the
// click of its first press, its second release being no click, as the
// window system delivers them. Otherwise it is an ordinary editor.
class MarkingField : public QPlainTextEdit {
public:
    explicit MarkingField(QWidget* parent = nullptr);

    // Clicks and double clicks go to onClick while marking is on.
    void setMarking(bool on) { marking_ = on; }
    bool isMarking() const { return marking_; }
    // With the caret before the character under the pointer; 0 when the
    // pointer was on no character (past the end of a line or of the text).
    std::function<void(int caret, bool doubleClick)> onClick;

    // The text with CR LF line ends.
    void setText(const QString& text);
    QString text() const;

    // The caret before the character at a point of the viewport, as onClick
    // gets it.
    int caretAt(QPoint viewportPoint) const;
    // Where the text's character at `index` (from 0) stands in the field.
    int fieldPosition(int index) const;

    // Shows a change of the text without setting it anew, so that the view
    // stays still: the piece at `start` (from 0, in the text) of `length`
    // characters becomes `piece`, then the caret goes after the first
    // `caret` characters of the new text, in sight.
    void replacePiece(int start, int length, const QString& piece, int caret);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool marking_ = true;
    bool afterDoubleClick_ = false; // the release that ends a double click is no click
};

} // namespace reading
