/*
 * Checks the text encodings on both sides of the program. Bytes read are decoded as UTF-8 when
 * they are valid as a whole and as Windows-1252 otherwise, while text written or appended goes out
 * as UTF-8. The write, read and append calls are also tried on a path whose folder does not exist,
 * where they must fail with a Spanish message.
 */
#include "platform/os/text_files.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One invalid sequence sends the whole text to Windows-1252: "a\xc3" ends inside a character, so
// C3 is read as Ã. Byte 81, which has no character in that code page, becomes U+0081. A UTF-8 byte
// order mark is dropped and line ends stay as they are.
TEST(TextFiles, InstallationTextsAreUtf8WhenValidAndWindows1252Otherwise)
{
    // Some plain letters are written as hex escapes because an escape takes in all the hex digits
    // that follow: "\x91and" would read the a as part of the number.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        { QByteArray("\xc2\xbfQu\xc3\xa9 le\xc3\xad\x73te? \xc3\x91\x61nd\xc3\xba"),
            QStringLiteral("¿Qué leíste? Ñandú") },
        { QByteArray("\xbfQu\xe9 le\xed\x73te? \xd1\x61nd\xfa"), QStringLiteral("¿Qué leíste? Ñandú") },
        { QByteArray("\x80 \x93\x63ita\x94 \x96 \x85 \x81"), QStringLiteral("€ “cita” – … \u0081") },
        { QByteArray("\xef\xbb\xbf\x61\xc3\xb1o\r\n"), QStringLiteral("año\r\n") },
        { QByteArray("a\xc3"), QStringLiteral("aÃ") }, // cut in the middle of a character: not UTF-8
        { QByteArray(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::decodeText(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(TextFiles, FilesForOutsideProgramsAreWrittenInUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Prevista.tx"));
    const QString text = QStringLiteral("BITÁCORA DE TRABAJO\r\n¿Año? ñ €\r\n");
    QString error;
    ASSERT_TRUE(os::writeTextFile(path, text, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing raw bytes shows that no byte order mark is added and that \r\n is not converted.
    EXPECT_EQ(f.readAll(), text.toUtf8());
    EXPECT_EQ(os::readTextFile(path), text);

    const QString nowhere = dir.filePath(QStringLiteral("no/existe/x.txt"));
    EXPECT_FALSE(os::writeTextFile(nowhere, text, &error));
    // Only the start of the message is fixed, up to the quoted path.
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo escribir el archivo «%1»").arg(nowhere)));
    EXPECT_FALSE(os::readTextFile(nowhere, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo leer el archivo «%1»").arg(nowhere)));
}

TEST(TextFiles, AnAppendKeepsWhatTheFileHeldByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PA4.txt"));
    QString error;
    // The file does not exist yet, so the first append has to create it.
    ASSERT_TRUE(os::appendTextFile(path, QStringLiteral("árbol"), &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xc3\xa1rbol"));
    // Bytes that another program left, not UTF-8, stay as they were.
    testsupport::writeFile(path, QByteArray("\xe1rbol"));
    // Decoding the file and writing it back would turn the old byte E1 into C3 A1. The result must
    // instead be mixed: the old part untouched, the new one in UTF-8.
    ASSERT_TRUE(os::appendTextFile(path, QStringLiteral("\r\ncañón"), &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xe1rbol\r\nca\xc3\xb1\xc3\xb3n"));

    const QString nowhere = dir.filePath(QStringLiteral("no/existe/x.txt"));
    EXPECT_FALSE(os::appendTextFile(nowhere, QStringLiteral("x"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo escribir el archivo «%1»").arg(nowhere)));
}

} // namespace
