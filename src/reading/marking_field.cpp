/*
 * Turns mouse clicks into carets counted in a CR LF text and puts changes of that text back into
 * the editor. The editor's document has one position for a line break and the text has two, so the
 * two counts differ by the number of blocks before a place; caretAt adds that number and
 * fieldPosition takes it off. While marking is on, the mouse handlers replace the editor's own and
 * call onClick, whose receiver answers through replacePiece.
 */
#include "reading/marking_field.h"

#include "platform/ui/controls.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace reading {

MarkingField::MarkingField(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // An undo would change the field without the owner's copy of the text following.
    setUndoRedoEnabled(false);
}

void MarkingField::setText(const QString& text)
{
    ui::setEditorText(this, text);
}

QString MarkingField::text() const
{
    return ui::editorText(this);
}

int MarkingField::caretAt(QPoint viewportPoint) const
{
    const QTextBlock block = cursorForPosition(viewportPoint).block();
    const QTextLayout* layout = block.layout();
    if (!block.isValid() || !layout)
        return 0;
    const QPointF at = QPointF(viewportPoint) - blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Lines above the point are passed over. The last one is not, so that a point below it
        // gets 0 from the next test.
        if (at.y() >= line.rect().bottom() && i + 1 < layout->lineCount())
            continue;
        if (at.y() >= line.rect().bottom() || at.x() >= line.x() + line.naturalTextWidth())
            return 0;
        // In "ab\r\ncd" the "d" has position 4 in block 1, which gives 4 + 1 + 1 = 6: the caret
        // before the sixth character.
        const int position = block.position() + line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
        // Each line break before it is two characters of the text.
        return position + block.blockNumber() + 1;
    }
    return 0;
}

int MarkingField::fieldPosition(int index) const
{
    // Block k starts at text index position + k: the last block that starts
    // at or before the index holds it.
    const QTextDocument* d = document();
    int low = 0, high = d->blockCount() - 1;
    while (low < high) {
        // Rounded up, so that low = mid always moves forward and the search ends.
        const int mid = (low + high + 1) / 2;
        if (d->findBlockByNumber(mid).position() + mid <= index)
            low = mid;
        else
            high = mid - 1;
    }
    // In "ab\r\ncd" index 4, the "c", lies in block 1 and gives 3. The limit is the document's
    // last cursor position.
    return std::min(index - low, d->characterCount() - 1);
}

void MarkingField::replacePiece(int start, int length, const QString& piece, int caret)
{
    QTextCursor c(document());
    // Both ends are found before the insertion, which shifts what follows; the caret is found
    // after it, as it counts in the new text.
    c.setPosition(fieldPosition(start));
    c.setPosition(fieldPosition(start + length), QTextCursor::KeepAnchor);
    c.insertText(piece);
    QTextCursor shown(document());
    shown.setPosition(fieldPosition(caret));
    setTextCursor(shown);
    ensureCursorVisible();
}

void MarkingField::mousePressEvent(QMouseEvent* event)
{
    if (!marking_) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A new press starts afresh, even if the release of an earlier double click never arrived.
    afterDoubleClick_ = false;
    event->accept();
}

void MarkingField::mouseMoveEvent(QMouseEvent* event)
{
    if (!marking_)
        QPlainTextEdit::mouseMoveEvent(event);
}

void MarkingField::mouseReleaseEvent(QMouseEvent* event)
{
    if (!marking_) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;
        return;
    }
    if (event->button() == Qt::LeftButton && onClick)
        onClick(caretAt(event->position().toPoint()), false);
}

void MarkingField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!marking_) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    afterDoubleClick_ = true;
    if (onClick)
        onClick(caretAt(event->position().toPoint()), true);
}

} // namespace reading
