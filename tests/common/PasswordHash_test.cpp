/*
 * Tests PasswordHash: a hash verifies only its own password, fits the stored column and carries
 * its own salt, and stored text that is no hash never verifies. Two hashes of one password are
 * made once for the suite and shared by every case.
 */
#include "common/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// Hashing is slow on purpose, so the cases share two hashes of one password.
class PasswordHashTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        first = PasswordHash::hashPassword(QStringLiteral("tulipbox"));
        second = PasswordHash::hashPassword(QStringLiteral("tulipbox"));
    }
    // Empty when hashing failed; each test asserts a value first.
    static inline std::optional<QString> first;
    static inline std::optional<QString> second;
};

TEST_F(PasswordHashTest, HashVerifiesOnlyTheSamePassword)
{
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->startsWith(QLatin1String("$argon2id$")));
    EXPECT_LT(first->size(), 128); // fits ProgramUsers.Password
    EXPECT_TRUE(PasswordHash::verifyPassword(QStringLiteral("tulipbox"), *first));
    EXPECT_FALSE(PasswordHash::verifyPassword(QStringLiteral("TulipBox"), *first));
    // Verification is exact: a change of case, a trailing blank or an empty password all fail.
    EXPECT_FALSE(PasswordHash::verifyPassword(QStringLiteral("tulipbox "), *first));
    EXPECT_FALSE(PasswordHash::verifyPassword(QString(), *first));
}

TEST_F(PasswordHashTest, EachHashHasItsOwnSalt)
{
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(PasswordHash::verifyPassword(QStringLiteral("tulipbox"), *second));
}

TEST_F(PasswordHashTest, StoredTextThatIsNoHashIsRefused)
{
    ASSERT_TRUE(first.has_value());
    const QString stored[] = {
        QString(),
        QStringLiteral("tulipbox"),         // a password kept in the clear
        QString::fromLatin1("swimkhh\x80"), // the password in the old reversible scramble
        first->left(first->size() - 4),     // a cut hash
        *first + QChar(0) + QStringLiteral("x"),
        QString(300, QLatin1Char('$')),
    };
    // Each kind must fail: an empty text, a cut hash, one with a NUL and more after it, and a
    // 300-character run of dollar signs.
    for (const QString& text : stored)
        EXPECT_FALSE(PasswordHash::verifyPassword(QStringLiteral("tulipbox"), text)) << text.toStdString();
}

} // namespace
