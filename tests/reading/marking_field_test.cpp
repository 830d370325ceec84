/*
 * Checks that the marking field reports clicks as caret positions in the text it was given, and
 * that a mark changes one piece without moving the view. The fixture shows a small field and
 * collects its reports in a list, which the tests clear between steps. Text positions count a line
 * end as two characters and the document counts it as one, so the tests go through fieldPosition
 * to get from one to the other.
 */
#include "platform/ui/fonts.h"
#include "reading/marking_field.h"
#include "reading/word_marking.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <utility>
#include <vector>

namespace {

using Click = std::pair<int, bool>; // caret, double click

class Field : public ::testing::Test {
protected:
    // The clicks are sent to the native window, so the field must be on screen before a test
    // starts.
    void SetUp() override
    {
        field.setFont(ui::font(QStringLiteral("12.Arial")));
        field.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        field.setReadOnly(true);
        field.resize(300, 120);
        field.onClick = [this](int caret, bool doubleClick) { clicks.emplace_back(caret, doubleClick); };
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    }

    // A point inside the character at the text's index (from 0).
    QPoint on(int index)
    {
        QTextCursor c(field.document());
        c.setPosition(field.fieldPosition(index));
        const QRect r = field.cursorRect(c);
        // Two pixels in from the left edge, so that the point falls on this character and not on
        // the border with the one before.
        return { r.left() + 2, r.center().y() };
    }

    // As the window system delivers them, through the window.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(field.windowHandle(), button, {}, field.viewport()->mapTo(&field, at));
    }
    void doubleClick(QPoint at)
    {
        QTest::mouseDClick(field.windowHandle(), Qt::LeftButton, {}, field.viewport()->mapTo(&field, at));
    }

    reading::MarkingField field;
    std::vector<Click> clicks;
};

TEST_F(Field, AClickGivesTheCaretBeforeTheCharacterUnderThePointerCountedAsTheText)
{
    const QString text = QStringLiteral("uno dos\r\ntres cuatro\r\n\r\ncinco");
    field.setText(text);
    EXPECT_EQ(field.text(), text);
    // Carets count from 1. "cinco" starts at index 24 of the text, so caret 25 is expected, though
    // the three line ends before it make that position 21 in the document.
    for (const char* word : { "uno", "os", "tres", "uatro", "cinco", "o\r\n\r\nc" }) {
        clicks.clear();
        const int index = int(text.indexOf(QLatin1String(word)));
        click(on(index));
        EXPECT_EQ(clicks, (std::vector<Click> { { index + 1, false } })) << word;
    }
    // Past the end of a line, below the text: on no character.
    clicks.clear();
    // Caret 0 stands for a click that hits no character; it is still reported.
    click({ 280, on(0).y() });
    click({ 10, 115 });
    EXPECT_EQ(clicks, (std::vector<Click> { { 0, false }, { 0, false } }));
    // The right button marks nothing.
    clicks.clear();
    click(on(0), Qt::RightButton);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Field, ADoubleClickComesAfterTheClickOfItsFirstPressAndItsSecondReleaseIsNoClick)
{
    field.setText(QStringLiteral("la casa roja"));
    // Index 4 is the first "a" of "casa", hence caret 5 in both reports. The double click sends
    // press, release, press, release, and the last release must not add a third entry.
    doubleClick(on(4));
    EXPECT_EQ(clicks, (std::vector<Click> { { 5, false }, { 5, true } }));
    clicks.clear();
    click(on(8));
    EXPECT_EQ(clicks, (std::vector<Click> { { 9, false } }));

    // An editor again once marking is off: a press places the caret, nothing is delivered.
    clicks.clear();
    field.setMarking(false);
    click(on(4));
    doubleClick(on(4));
    EXPECT_TRUE(clicks.empty());
    // With marking off the double click selects the word, as in an ordinary text box.
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("casa"));
}

TEST_F(Field, AMarkReplacesOnlyItsPieceAndTheViewStaysStill)
{
    QString text;
    for (int line = 1; line <= 60; ++line)
        text += QStringLiteral("línea %1 con casa y perro\r\n").arg(line);
    field.setText(text);
    // Half way down, a jump to either end of the text would show in the scroll value.
    field.verticalScrollBar()->setValue(field.verticalScrollBar()->maximum() / 2);
    const int scrolled = field.verticalScrollBar()->value();
    QTextCursor top = field.cursorForPosition({ 5, 5 });
    const int index = int(text.indexOf(QLatin1String("casa"), top.block().position() + 2 * top.blockNumber() + 30));

    const reading::Marking m = reading::DetPal(text, index + 1, {});
    ASSERT_TRUE(m.changed);
    // Only the changed piece goes in; the checks below compare the whole text, the scroll value
    // and the caret with what DetPal worked out.
    field.replacePiece(m.start, m.length, m.piece, m.caret);
    EXPECT_EQ(field.text(), m.text);
    EXPECT_EQ(field.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(field.textCursor().position(), field.fieldPosition(m.caret));
    // A caret on the line feed of a line end stands at the next line's start.
    EXPECT_EQ(field.fieldPosition(int(text.indexOf(QLatin1Char('\n')))), field.document()->findBlockByNumber(1).position());
}

} // namespace
