/*
 * Hashes one password twice to show that the results differ, then checks that verification accepts
 * its exact spelling and refuses near misses.
 */
#include "app/passwords.h"

#include <gtest/gtest.h>

TEST(Passwords, StoredHashedAndComparedWhole)
{
    const QString hash = app::hashPassword(QStringLiteral("Ñandú2024"));
    EXPECT_FALSE(hash.contains(QStringLiteral("Ñandú")));
    EXPECT_LE(hash.size(), 128);
    EXPECT_NE(hash, app::hashPassword(QStringLiteral("Ñandú2024"))); // salted
    EXPECT_TRUE(app::verifyPassword(hash, QStringLiteral("Ñandú2024")));
    // Nothing at all, a prefix, one character more, and a lower-case first letter.
    for (const char* wrong : {"", "Ñandú", "Ñandú20245", "ñandú2024"})
        EXPECT_FALSE(app::verifyPassword(hash, QString::fromUtf8(wrong))) << wrong;
    EXPECT_FALSE(app::verifyPassword(QString(), QString()));
    EXPECT_FALSE(app::verifyPassword(QStringLiteral("secreto"), QStringLiteral("secreto"))); // not a hash
}
