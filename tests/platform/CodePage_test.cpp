/*
 * Tests the conversion between Windows code page 1252 bytes and QChar. Every byte maps to a
 * distinct character and back to itself, chosen codes map to the characters the code page gives
 * them, and characters it lacks give -1.
 */
#include "platform/codepage/CodePage1252.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CodePage1252, EveryCodeRoundTripsThroughADistinctCharacter)
{
    std::set<char16_t> seen;
    // Bytes 0 to 255 inclusive, all 256 codes.
    for (int code = 0; code <= 255; ++code) {
        const QChar c = codepage::fromCp1252(static_cast<unsigned char>(code));
        EXPECT_EQ(codepage::toCp1252(c), code);
        seen.insert(c.unicode());
    }
    // 256 distinct characters means no two bytes share one.
    EXPECT_EQ(seen.size(), 256u);
}

TEST(CodePage1252, MapsTheWindowsPunctuationRange)
{
    EXPECT_EQ(codepage::fromCp1252(0x80), QChar(0x20AC));
    EXPECT_EQ(codepage::fromCp1252(0x93), QChar(0x201C));
    EXPECT_EQ(codepage::fromCp1252(0x9F), QChar(0x0178));
    EXPECT_EQ(codepage::fromCp1252(0x8D), QChar(0x008D));
    EXPECT_EQ(codepage::fromCp1252(0xE9), QChar(0x00E9));
    EXPECT_EQ(codepage::toCp1252(QChar(0x2122)), 0x99);
}

TEST(CodePage1252, CharactersOutsideTheCodePageHaveNoCode)
{
    // C1 controls whose codes the code page gives to printable characters.
    EXPECT_EQ(codepage::toCp1252(QChar(0x0080)), -1);
    EXPECT_EQ(codepage::toCp1252(QChar(0x0099)), -1);
    // Characters past the single-byte range have no code.
    EXPECT_EQ(codepage::toCp1252(QChar(0x0100)), -1);
    EXPECT_EQ(codepage::toCp1252(QChar(0x4E00)), -1);
    // A lone UTF-16 surrogate has no code either.
    EXPECT_EQ(codepage::toCp1252(QChar(0xD83D)), -1);
}

} // namespace
