/*
 * Tests EncodeText and DecodeText, which shift each character's Windows-1252 code by its 1-based
 * position: down at odd positions and up at even ones. For example, "1234" gives 49−1, 50+2, 51−3,
 * 52+4, which is "0408". Each call returns false and leaves the text untouched when any shifted
 * code would leave 0 to 255 or a character has no Windows-1252 code.
 */
#include "common/TextScrambler.h"

#include "platform/codepage/CodePage1252.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds text from Windows-1252 codes, so cases can name characters above 0x7F by their code page
// value.
QString fromCodes(const std::vector<int>& codes)
{
    QString text;
    for (int code : codes)
        text.append(codepage::fromCp1252(static_cast<unsigned char>(code)));
    return text;
}

struct ScrambleCase
{
    QString plain;
    QString scrambled;
};

TEST(TextScrambler, EncodesAndDecodesTheKnownExamples)
{
    const ScrambleCase cases[] = {
        {QString(), QString()},
        {QStringLiteral("1234"), QStringLiteral("0408")},
        {QStringLiteral("abc"), fromCodes({96, 100, 96})},
        {QStringLiteral("K"), QStringLiteral("J")},
        // Results in 0x80 to 0x9F are the code page's characters there, not C1 controls.
        {fromCodes({0x81}), fromCodes({0x80})},
    };
    for (const auto& c : cases) {
        QString text = c.plain;
        ASSERT_TRUE(EncodeText(text)) << c.plain.toStdString();
        EXPECT_EQ(text, c.scrambled) << c.plain.toStdString();
        ASSERT_TRUE(DecodeText(text));
        EXPECT_EQ(text, c.plain);
    }
}

TEST(TextScrambler, FortyNineOnesEndWithCodeZeroAndComeBack)
{
    const QString ones(49, u'1');
    QString text = ones;
    ASSERT_TRUE(EncodeText(text));
    // '1' (49) at position 49 shifts to 0 and stays a character, so the length is unchanged.
    ASSERT_EQ(text.size(), 49);
    EXPECT_EQ(text.back(), QChar(0));
    ASSERT_TRUE(DecodeText(text));
    EXPECT_EQ(text, ones);
}

TEST(TextScrambler, ScrambledFormOfAPrefixIsThePrefixOfTheScrambledForm)
{
    QString head = QStringLiteral("1234");
    QString whole = QStringLiteral("12345678");
    ASSERT_TRUE(EncodeText(head));
    ASSERT_TRUE(EncodeText(whole));
    // Each character depends only on its own position, so encoding is prefix-stable.
    EXPECT_TRUE(whole.startsWith(head));
}

TEST(TextScrambler, BlankAtPosition33CannotBeEncodedButAtPosition32Can)
{
    QString at32 = QString(31, u'A') + u' ';
    ASSERT_TRUE(EncodeText(at32));
    // A blank (32) at even position 32 becomes 64; at odd position 33 it would become −1.
    EXPECT_EQ(codepage::toCp1252(at32.back()), 64);

    const QString original = QString(32, u'A') + u' ';
    QString at33 = original;
    EXPECT_FALSE(EncodeText(at33));
    EXPECT_EQ(at33, original);
}

TEST(TextScrambler, FailureLeavesTheTextUnchanged)
{
    const std::vector<QString> notEncodable = {
        fromCodes({255, 255}),                // 255 + 2 at the even position 2
        QStringLiteral("ab") + QChar(0x4E00), // no Windows-1252 code
        QString(48, u'1') + u'0',             // "0" (48) at position 49
        QString(300, u'z'),                   // no code can move 257 down
    };
    for (const QString& original : notEncodable) {
        QString text = original;
        EXPECT_FALSE(EncodeText(text)) << original.left(8).toStdString();
        EXPECT_EQ(text, original);
    }

    const std::vector<QString> notDecodable = {
        fromCodes({255}),                    // 255 + 1 at the odd position 1
        fromCodes({65, 1}),                  // 1 - 2 at the even position 2
        QStringLiteral("1") + QChar(0x0100), // no Windows-1252 code
    };
    for (const QString& original : notDecodable) {
        QString text = original;
        EXPECT_FALSE(DecodeText(text));
        EXPECT_EQ(text, original);
    }
}

TEST(TextScrambler, DecodeUndoesEncodeForEveryEncodableCodeAtEveryPosition)
{
    for (int position = 1; position <= 40; ++position) {
        for (int code = 0; code <= 255; ++code) {
            const QString plain = QString(position - 1, u'z') + codepage::fromCp1252(static_cast<unsigned char>(code));
            QString text = plain;
            // The rule the functions must keep, position by position: odd positions need code ≥
            // position, and even ones need code + position ≤ 255.
            const bool encodable = position % 2 ? code >= position : code <= 255 - position;
            ASSERT_EQ(EncodeText(text), encodable) << position << " " << code;
            if (!encodable)
                continue;
            ASSERT_TRUE(DecodeText(text));
            ASSERT_EQ(text, plain);
        }
    }
}

} // namespace
