/*
 * Checks the CP850 conversion in both directions, against iconv for single bytes and against bytes
 * written out by hand for whole strings. iconvDecode supplies the expected character, which the
 * sweep then converts back to the byte it came from. The hand-written cases cover what a sweep
 * over bytes can't reach: characters outside the page, surrogate pairs and combining marks.
 */
#include "platform/dbf/codepage.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// glibc's converter, an independent reading of the same code page.
QString iconvDecode(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP850");
    EXPECT_NE(cd, iconv_t(-1));
    // iconv takes a non-const input pointer, hence the copy. The output has ample room: 32 bytes
    // for a single input byte.
    QByteArray in = bytes, out(16 * bytes.size() + 16, '\0');
    char* inp = in.data();
    char* outp = out.data();
    size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
    EXPECT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1));
    iconv_close(cd);
    return QString::fromUtf8(out.constData(), int(out.size() - qsizetype(outLeft)));
}

TEST(CodePage, EveryByteMatchesIconvBothWays)
{
    // Control codes, 0x7F among them, are left out of the comparison.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F)
            continue;
        const QByteArray byte(1, char(b));
        const QString peer = iconvDecode(byte);
        EXPECT_EQ(dbf::fromCp850(byte), peer) << "byte 0x" << std::hex << b;
        EXPECT_EQ(dbf::toCp850(peer), byte) << "byte 0x" << std::hex << b;
    }
}

TEST(CodePage, SpanishTextRoundTripsAndOthersBecomeQuestionMarks)
{
    const QString spanish = QString::fromUtf8("ñÑáéíóúüÜ¿¡ºª");
    EXPECT_EQ(dbf::toCp850(spanish).toHex(' '), "a4 a5 a0 82 a1 a2 a3 81 9a a8 ad a7 a6");
    EXPECT_EQ(dbf::fromCp850(dbf::toCp850(spanish)), spanish);

    struct Case {
        const char* text;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "5€", "5?" }, // not in the code page
        { "a😀b", "a?b" }, // one character in two UTF-16 units: one '?'
        { "中文", "??" }, { "n\xcc\x83o", QByteArray("\xa4o") }, // "n" + combining tilde is "ño"
        { "\xe2\x95\x94\xe2\x95\x90", QByteArray("\xc9\xcd") }, // box drawing
    };
    for (const Case& c : cases)
        EXPECT_EQ(dbf::toCp850(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

} // namespace
