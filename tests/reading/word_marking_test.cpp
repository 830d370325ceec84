/*
 * Checks the marking of key words in a reading text and the files made from it. DetPal takes the
 * text, a caret counted from 1 and the list of marked words, and returns all three as they stand
 * after the click, so each result is the input of the next click. Marking puts the word in
 * capitals between signs that record how it was written, and a click on a marked word uses them to
 * restore it. Because the signs shift the text, followingCaret carries a caret over from the old
 * text to the new. The list then becomes the line shown to the student and the block appended to a
 * file.
 */
#include "reading/marking_files.h"
#include "reading/word_marking.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using reading::DetPal;
using reading::Marking;

// The caret before the first character of `at` in the text (from 1).
int caretOn(const QString& text, const QString& at)
{
    // Finds the first match, with case respected. If there is none the test fails but goes on with
    // caret 0, where DetPal changes nothing.
    const qsizetype i = text.indexOf(at);
    EXPECT_GE(i, 0) << at.toStdString();
    return int(i) + 1;
}

TEST(WordMarking, AClickMarksAWordByHowItIsWrittenAndASecondOneRestoresIt)
{
    const struct {
        const char* text;
        const char* clickOn; // the character clicked is the first of this
        // << >> stands for a word in small letters, {{ }} for one with a capital first, [[ ]] for
        // one all in capitals. A lone "A" counts as all capitals.
        const char* marked;
        const char* entry;
        // Needed for "McDonald": its sign records only the first capital, so the inner one is
        // lost.
        const char* restored = nullptr; // when not the text as it was
    } cases[] = {
        { "la casa roja", "asa", "la <<CASA>> roja", "CASA" },
        { "Casa roja", "Casa", "{{CASA}} roja", "CASA" },
        { "la ONU dijo", "NU", "la [[ONU]] dijo", "ONU" },
        { "en McDonald hoy", "Don", "en {{MCDONALD}} hoy", "MCDONALD", "en Mcdonald hoy" },
        { "la A es", "A es", "la [[A]] es", "A" },
        { "un árbol", "rbol", "un <<ÁRBOL>>", "ÁRBOL" },
        { "un Ñandú", "and", "un {{ÑANDÚ}}", "ÑANDÚ" },
        // A sign that is not a separator belongs to the word; a hyphen separates.
        { "la casa» dijo", "casa", "la <<CASA»>> dijo", "CASA»" },
        { "el bien-estar", "ien", "el <<BIEN>>-estar", "BIEN" },
        { "el bien-estar", "star", "el bien-<<ESTAR>>", "ESTAR" },
        // The text's start, a line's start and end.
        { "casa roja", "asa", "<<CASA>> roja", "CASA" },
        { "uno\r\ncasa roja", "casa", "uno\r\n<<CASA>> roja", "CASA" },
        { "la casa\r\nroja", "sa\r", "la <<CASA>>\r\nroja", "CASA" },
        { "la casa\r\n", "a\r", "la <<CASA>>\r\n", "CASA" },
        { "\"¿casa?\"", "asa", "\"¿<<CASA>>?\"", "CASA" },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const int n = caretOn(text, QString::fromUtf8(c.clickOn));
        // "OTRA" is already in the list, to show that marking adds at the end and unmarking takes
        // out just the clicked word.
        const Marking m = DetPal(text, n, { QStringLiteral("OTRA") });
        ASSERT_TRUE(m.changed) << c.text;
        EXPECT_EQ(m.text, QString::fromUtf8(c.marked)) << c.text;
        EXPECT_EQ(m.aClaves, (QStringList { QStringLiteral("OTRA"), QString::fromUtf8(c.entry) })) << c.text;
        EXPECT_EQ(m.word, QString::fromUtf8(c.entry)) << c.text;
        EXPECT_EQ(m.caret, n) << c.text;
        // start, length and piece describe the same change as one replacement, with start counted
        // from 0. For "la casa roja", 3, 4 and "<<CASA>>" fit.
        EXPECT_EQ(m.text, text.left(m.start) + m.piece + text.mid(m.start + m.length)) << c.text;

        // A click on the first "a" of "casa" in "la casa roja" has caret 5, which is a "<" once
        // the word is marked. followingCaret moves it to 7, the same letter, so the second click
        // finds the word.
        const Marking back = DetPal(m.text, reading::followingCaret(m, n), m.aClaves);
        ASSERT_TRUE(back.changed) << c.text;
        EXPECT_EQ(back.text, c.restored ? QString::fromUtf8(c.restored) : text) << c.text;
        EXPECT_EQ(back.aClaves, QStringList { QStringLiteral("OTRA") }) << c.text;
    }
    // Restored as the marker says, whatever the word was before.
    EXPECT_EQ(DetPal(QStringLiteral("{{MCDONALD}}"), 4, {}).word, QStringLiteral("Mcdonald"));
    EXPECT_EQ(DetPal(QStringLiteral("<<ÁRBOL>>"), 4, {}).word, QStringLiteral("árbol"));
}

TEST(WordMarking, AClickOnNoLetterChangesNothing)
{
    const QString text = QStringLiteral("Dijo: «casa» 12 veces, <<CASA>>.\r\nFin");
    // Each character that is no letter: blanks, signs, digits, markers, line ends.
    for (int n = 1; n <= text.size(); ++n) {
        if (!text[n - 1].isLetter()) {
            EXPECT_FALSE(DetPal(text, n, { QStringLiteral("CASA") }).changed) << n;
        }
    }
    // Carets outside the text are accepted and change nothing; size() + 1 is the first one past
    // its end.
    for (const int n : { 0, -1, int(text.size()) + 1 })
        EXPECT_FALSE(DetPal(text, n, {}).changed) << n;
    EXPECT_FALSE(DetPal(QString(), 1, {}).changed);
    // "ü" starts no click, though it belongs to a word.
    EXPECT_FALSE(DetPal(QStringLiteral("üx"), 1, {}).changed);
    EXPECT_TRUE(DetPal(QStringLiteral("üx"), 2, {}).changed);
}

TEST(WordMarking, TheListLineShowsTheMarkedWordsInTheOrderOfMarking)
{
    QString text = QStringLiteral("casa, perro y casa");
    QStringList claves;
    // Keeps the text and the list from one click to the next, so a caret must be worked out on the
    // text as it stands at that moment.
    const auto click = [&](int n) {
        const Marking m = DetPal(text, n, claves);
        EXPECT_TRUE(m.changed);
        text = m.text;
        claves = m.aClaves;
        return reading::listLine(claves);
    };
    // An empty list gives one blank, not an empty string.
    EXPECT_EQ(reading::listLine({}), QStringLiteral(" "));
    EXPECT_EQ(click(1), QStringLiteral("CASA"));
    EXPECT_EQ(click(caretOn(text, QStringLiteral("perro"))), QStringLiteral("CASA, PERRO"));
    // Two characters past the "y" is the "c" of the second "casa".
    EXPECT_EQ(click(caretOn(text, QStringLiteral("y casa")) + 2), QStringLiteral("CASA, PERRO, CASA"));
    EXPECT_EQ(text, QStringLiteral("<<CASA>>, <<PERRO>> y <<CASA>>"));
    // Unmarking one of a word marked twice takes one entry out.
    EXPECT_EQ(click(3), QStringLiteral("PERRO, CASA"));
    EXPECT_EQ(click(caretOn(text, QStringLiteral("PERRO"))), QStringLiteral("CASA"));
    EXPECT_EQ(click(caretOn(text, QStringLiteral("CASA"))), QStringLiteral(" "));
    EXPECT_EQ(text, QStringLiteral("casa, perro y casa"));
}

TEST(WordMarking, ADoubleClickComesAfterItsClickAndLooksUpTheWordAsItIsLeft)
{
    // As the window system delivers it: the click of the first press, then
    // the double click, on the same word.
    const auto doubleClick = [](const QString& text, const QString& on) {
        const int n = caretOn(text, on);
        const Marking click = DetPal(text, n, {});
        // The second call starts from the text, caret and list the first one left. The two changes
        // cancel out, and word holds the form the text ends with.
        return DetPal(click.text, reading::followingCaret(click, n), click.aClaves);
    };
    const Marking unmarked = doubleClick(QStringLiteral("un árbol alto"), QStringLiteral("árbol"));
    EXPECT_EQ(unmarked.text, QStringLiteral("un árbol alto"));
    EXPECT_EQ(unmarked.word, QStringLiteral("árbol"));
    EXPECT_TRUE(unmarked.aClaves.isEmpty());

    // The list starts empty although the word is marked; the first click must cope with finding no
    // entry to take out.
    const Marking marked = doubleClick(QStringLiteral("un <<ÁRBOL>> alto"), QStringLiteral("ÁRBOL"));
    EXPECT_EQ(marked.text, QStringLiteral("un <<ÁRBOL>> alto"));
    EXPECT_EQ(marked.word, QStringLiteral("ÁRBOL"));
    EXPECT_EQ(doubleClick(QStringLiteral("Casa"), QStringLiteral("Casa")).word, QStringLiteral("Casa"));

    // Characters before and after the word keep their place.
    const Marking m = DetPal(QStringLiteral("la casa y"), 4, {});
    EXPECT_EQ(reading::followingCaret(m, 2), 2);
    // The "y" moves by 4, the length of the two pairs of signs. A caret inside the word moves by
    // 2, for the opening pair alone.
    EXPECT_EQ(reading::followingCaret(m, 9), 13);
    EXPECT_EQ(reading::followingCaret(m, 7), 9); // the last "a" of "casa"
}

TEST(WordMarking, CaseHelpers)
{
    EXPECT_TRUE(reading::TODOMAY(QStringLiteral("ONU")));
    // Signs, digits and blanks do not count against it; a single small letter does, accented or
    // not.
    EXPECT_TRUE(reading::TODOMAY(QStringLiteral("3-D 12")));
    EXPECT_FALSE(reading::TODOMAY(QStringLiteral("ONUs")));
    EXPECT_FALSE(reading::TODOMAY(QStringLiteral("ÁRBOLé")));
    EXPECT_EQ(reading::ARRIBA(QStringLiteral("canción única, ñandú y pingüino")),
        QStringLiteral("CANCIÓN ÚNICA, ÑANDÚ Y PINGÜINO"));
    EXPECT_EQ(reading::ABAJO(QStringLiteral("ÁRBOL ÉXITO ÑANDÚ Ü")), QStringLiteral("árbol éxito ñandú ü"));
    for (const QChar c : QStringLiteral(" ',.;:-_()*¿?¡!\""))
        EXPECT_TRUE(reading::ESTA(c)) << int(c.unicode());
    // \r and \n are not separators here, yet the marking cases above end a word at a line end, so
    // both rules have to hold.
    for (const QChar c : QStringLiteral("a9<>{}[]«»&%\r\n"))
        EXPECT_FALSE(reading::ESTA(c)) << int(c.unicode());
}

// Letters outside ASCII are encoded as their UTF-8 bytes, so "á" becomes %C3%A1. A bare "&" would
// end the search value and a bare "#" the query.
TEST(WordMarking, TheLookupAddressCarriesTheWordPercentEncoded)
{
    const QString search = QStringLiteral("https://es.ejemplo.org/wiki/Especial:Buscar?search=");
    const struct {
        const char* word;
        const char* query;
    } cases[] = {
        { "árbol", "%C3%A1rbol" },
        { "AT&T", "AT%26T" },
        { "50%", "50%25" },
        { "C#", "C%23" },
        { "Ñandú", "%C3%91and%C3%BA" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(reading::encyclopediaAddress(search, QString::fromUtf8(c.word)),
            search + QLatin1String(c.query) + QStringLiteral("&fulltext=Buscar"))
            << c.word;
}

TEST(MarkingFiles, TheKeyWordsBlockIsTheListLineInLowerCaseWithoutCommas)
{
    EXPECT_EQ(reading::keyWordsBlock(QStringLiteral("ÁRBOL, CASA")), QStringLiteral("árbol casa"));
    EXPECT_EQ(reading::keyWordsBlock(QStringLiteral("ÑANDÚ, PINGÜINO, CASA»")), QStringLiteral("ñandú pingüino casa»"));
    // The blank that stands for an empty list passes through unchanged, so it is later written as
    // a block of its own.
    EXPECT_EQ(reading::keyWordsBlock(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(reading::keyWordsBlock(QString()), QString());
}

TEST(MarkingFiles, BlocksAreAppendedWithABlankLineBetween)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PA40001200003.txt"));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(reading::appendKeyWordsBlock(path, QStringLiteral("árbol casa")));
    // The separator goes before a block when the file already exists, so there is none at the
    // start or the end.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xc3\xa1rbol casa\r\n\r\n\xc3\xa1rbol casa"));

    // A block never filled: a new file empty, an existing one gains the separator.
    QFile::remove(path);
    ASSERT_TRUE(reading::appendKeyWordsBlock(path, QString()));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(testsupport::readFile(path), QByteArray());
    // The file exists but is empty, and still gets the separator: what counts is that it exists,
    // not its size.
    ASSERT_TRUE(reading::appendKeyWordsBlock(path, QStringLiteral(" ")));
    ASSERT_TRUE(reading::appendKeyWordsBlock(path, QString()));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\r\n\r\n \r\n\r\n"));

    QString error;
    // The folder "no" does not exist, so the file cannot be opened; the call returns false and
    // fills in the message.
    EXPECT_FALSE(reading::appendKeyWordsBlock(dir.filePath(QStringLiteral("no/PA4.txt")), QStringLiteral("x"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo escribir el archivo"))) << error.toStdString();
}

TEST(MarkingFiles, TheSummaryFileIsNamedByStudentCourseSessionAndExercise)
{
    // Student, course and exercise are padded to five digits, with the session between course and
    // exercise.
    EXPECT_EQ(reading::summaryFilePath(QStringLiteral("/w"), 12, 3, QStringLiteral("202703021005"), 45),
        QStringLiteral("/w/PA5000120000320270302100500045.txt"));
    // A longer session text is cut to its first 12 characters, which keeps the name at a fixed
    // length.
    EXPECT_EQ(reading::summaryFilePath(QStringLiteral("/w"), 1, 1, QStringLiteral("2027030210059999"), 12345),
        QStringLiteral("/w/PA5000010000120270302100512345.txt"));
}

} // namespace
