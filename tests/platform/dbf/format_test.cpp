#include "platform/dbf/format.h"
#include "platform/value/format.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <array>
#include <cmath>

namespace {

// The quick reading of numeric fields must read what VAL() reads, the text
// placed between other digits as it is inside a record.
void expectSameAsVal(const QByteArray& text)
{
    const QByteArray record = QByteArray(8, '7') + text + QByteArray(8, '7');
    const double expected = value::val(QString::fromLatin1(text));
    EXPECT_EQ(dbf::format::parseNumber(record.constData() + 8, int(text.size())), expected)
        << "«" << text.constData() << "»";
}

TEST(NumberFields, ReadAsValDoesWhateverTheyHold)
{
    // As str() writes them, for many widths, decimals and values.
    QRandomGenerator random(7);
    for (int width = 1; width <= 20; ++width) {
        for (int decimals = 0; decimals <= std::max(0, std::min(width - 2, 8)); ++decimals) {
            for (int k = 0; k < 60; ++k) {
                const double magnitude = std::pow(10.0, random.bounded(width + 1) - decimals);
                double v = random.generateDouble() * magnitude * (random.bounded(2) ? 1 : -1);
                if (k < 4)
                    v = std::array<double, 4> { 0.0, -0.0, 1.0, -1.0 }[size_t(k)];
                const QString s = value::str(v, width, decimals);
                if (!s.startsWith(QLatin1Char('*')))
                    expectSameAsVal(s.toLatin1());
            }
        }
    }
    // Whatever else a damaged or foreign table may hold.
    const char* odd[] = { "", "     ", "   -", "  - 5", "1 2", " 12ab", "--1", "1..2", " .5", "-.25", "+5",
        "1e5", "1,5", "  7.", "7.25 ", "\xa4 1", "12345678901234567", "9999999999999999", "0.000001",
        " 1234567.89", "1-2", "*****", "  12\x00", "-.5", " -.5", "- 1", "1 .5", "   .", "  -0", " 7.2",
        "7.255", "12.3 ", "\xb0\xb1\xb2\xb3\xb4", "99999999", "-9999999", "0.5", "  5.  " };
    for (const char* s : odd)
        expectSameAsVal(QByteArray(s));
}

} // namespace
