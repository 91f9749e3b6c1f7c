/*
 * Pins down the number helpers: reading a number from the start of a text, writing one with a sign
 * column, and rounding or truncating to integers with and without an overflow check. Each test
 * runs a table of inputs and names the failing input in its message.
 */
#include "platform/vb/VbNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ValCase
{
    const char16_t* text;
    double expected;
};

TEST(VbVal, ReadsTheNumberTheTextBeginsWith)
{
    // Leading blanks, tabs and line breaks are skipped, and blanks between digits are ignored, so
    // "1 2" reads 12. Reading stops at the first other character, so "1,000" gives 1. Hex with up
    // to four digits is a signed 16-bit value (&HFFFF is -1); longer hex is 32-bit (&H10000 is
    // 65536). Nine hex digits, or an overflow such as 1e400, give 0.
    const ValCase cases[] = {
        {u"12abc", 12},      {u"  -3.5", -3.5}, {u"abc", 0},         {u"1 2", 12},    {u"", 0},
        {u"1.2", 1.2},       {u"&HFF", 255},    {u"&hff", 255},      {u"&HFFFF", -1}, {u"&H10000", 65536},
        {u"&HFFFFFFFF", -1}, {u"&H", 0},        {u"&H123456789", 0}, {u"\t\n 7", 7},  {u"+4", 4},
        {u"-", 0},           {u".5", 0.5},      {u"-.5", -0.5},      {u".", 0},       {u"1.2.3", 1.2},
        {u"1e3", 1000},      {u"1D3", 1000},    {u"2.5E-1x", 0.25},  {u"1e", 1},      {u"1e+", 1},
        {u"1,000", 1},       {u"- 5", -5},      {u"x12", 0},         {u"007", 7},     {u"1e400", 0},
        {u"\u0661", 0},      {u"3\r\n", 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::val(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(VbStr, WritesNumbersAsVbDid)
{
    // A value that is not negative gets a blank where the sign would go, and no zero before the
    // point. At 1E+15 and above, and below .0001, exponent form is used, with at least two
    // exponent digits. 0.1 + 0.2 comes out as .3.
    const std::pair<double, const char*> cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {3, " 3"},
        {-3, "-3"},
        {3.5, " 3.5"},
        {-3.5, "-3.5"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {100000, " 100000"},
        {0.1 + 0.2, " .3"},
        {1e14, " 100000000000000"},
        {1e15, " 1E+15"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-1.5e20, "-1.5E+20"},
        {1234567.125, " 1234567.125"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vb::str(value).toStdString(), expected) << value;
}

TEST(VbRounding, RoundsHalfToEven)
{
    // A half goes to the even neighbour, so 2.5 gives 2, -2.5 gives -2 and 3.5 gives 4.
    const std::pair<double, int> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(vb::cint(value), expected) << value;
        EXPECT_EQ(vb::clng(value), expected) << value;
        EXPECT_EQ(vb::cintChecked(value), expected) << value;
        EXPECT_EQ(vb::clngChecked(value), expected) << value;
    }
}

TEST(VbRounding, CheckedFormsRefuseWhatVbRefusedAsOverflow)
{
    EXPECT_EQ(vb::cintChecked(32767.4), 32767);
    EXPECT_EQ(vb::cintChecked(-32768.5), -32768); // rounds to the even -32768, which fits
    // 32767.5 rounds to the even 32768, which is one past the range, so it is refused.
    EXPECT_EQ(vb::cintChecked(32767.5), std::nullopt);
    EXPECT_EQ(vb::cintChecked(-32769), std::nullopt);
    EXPECT_EQ(vb::clngChecked(2147483647.0), 2147483647L);
    EXPECT_EQ(vb::clngChecked(2147483647.5), std::nullopt);
    EXPECT_EQ(vb::clngChecked(-2147483649.0), std::nullopt);
    EXPECT_EQ(vb::clngChecked(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(vb::clngChecked(std::numeric_limits<double>::infinity()), std::nullopt);

    // The unchecked forms clamp to the nearer end of the range instead, and NaN becomes 0.
    EXPECT_EQ(vb::cint(40000), 32767);
    EXPECT_EQ(vb::cint(-40000), -32768);
    EXPECT_EQ(vb::clng(1e12), 2147483647L);
    EXPECT_EQ(vb::clng(std::numeric_limits<double>::quiet_NaN()), 0L);
}

// fix drops the fraction toward zero; vbInt goes down to the next whole number, so -2.7 gives -3.
TEST(VbRounding, FixTruncatesAndIntFloors)
{
    EXPECT_EQ(vb::fix(2.7), 2);
    EXPECT_EQ(vb::fix(-2.7), -2);
    EXPECT_EQ(vb::vbInt(2.7), 2);
    EXPECT_EQ(vb::vbInt(-2.7), -3);
    EXPECT_EQ(vb::vbInt(-3), -3);
}

} // namespace
