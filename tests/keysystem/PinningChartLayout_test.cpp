/*
 * Checks layoutPinningChart, which turns one key's cuts, its grand master's cuts and a brand's pin
 * lengths into the chart's header texts and a fixed row of pin columns. Each test starts from
 * standardKey, sometimes changed, and passes it with a PinLengths set to layoutPinningChart. It
 * then compares the returned PinningChartLayout field by field. expectColumns checks the columns
 * against a list of expected cases, and checks that every column past that list is hidden and
 * empty. The lengths from namedLengths make each picked length name the row and depth it came
 * from.
 */
#include "keysystem/PinSizes.h"
#include "keysystem/PinningChartLayout.h"

#include <gtest/gtest.h>

namespace {

// Lengths that name their own field, so a wrong pick shows which field was taken.
PinLengths namedLengths()
{
    // Each of the ten depths gets a bottom length "b<depth>" and a top length "t<depth>", so a
    // column showing "t3" took lengths.top[3].
    PinLengths lengths;
    for (int v = 0; v < 10; ++v) {
        lengths.bottom[v] = QStringLiteral("b%1").arg(v);
        lengths.top[v] = QStringLiteral("t%1").arg(v);
    }
    return lengths;
}

PinningChartInput standardKey()
{
    // A five-pin key: key cuts 2,4,1,5,3 against grand master cuts 5,1,5,3,0. The '*' and the
    // blank sit after the last chamber, and the keyway carries padding blanks.
    PinningChartInput input;
    input.keyCuts = QStringLiteral("24153*");
    input.grandMasterCuts = QStringLiteral("51530 ");
    input.keyId = QStringLiteral("AA1");
    input.keyWay = QStringLiteral("SC1     ");
    input.systemName = QStringLiteral("North Campus");
    input.address = QStringLiteral("1 Main St");
    input.department = QStringLiteral("FACILITIES");
    input.description = QStringLiteral("Boiler room");
    input.lockBrand = QStringLiteral("Acme");
    input.controlKeyCuts = QStringLiteral("ABCDE");
    input.pinCount = 5;
    return input;
}

// One expected column; an empty string stands for a pin or length the column must leave blank.
struct ColumnCase
{
    const char* bottomPin;
    const char* topPin;
    const char* controlPin;
    const char* driverPin;
    const char* bottomLength;
    const char* topLength;
};

void expectColumns(const PinningChartLayout& layout, const std::vector<ColumnCase>& expected)
{
    for (int j = 0; j < kPinningChartColumns; ++j) {
        SCOPED_TRACE(j);
        const PinningChartColumn& column = layout.columns[j];
        // Columns past the expected list must be hidden, and adding the four pin texts together
        // checks in one comparison that none of them holds any text.
        if (j >= int(expected.size())) {
            EXPECT_FALSE(column.visible);
            EXPECT_EQ(column.bottomPin + column.topPin + column.controlPin + column.driverPin, QString());
            EXPECT_EQ(column.bottomLength + column.topLength, QString());
            continue;
        }
        const ColumnCase& c = expected[j];
        EXPECT_TRUE(column.visible);
        EXPECT_EQ(column.bottomPin, c.bottomPin);
        EXPECT_EQ(column.topPin, c.topPin);
        EXPECT_EQ(column.controlPin, c.controlPin);
        EXPECT_EQ(column.driverPin, c.driverPin);
        EXPECT_EQ(column.bottomLength, c.bottomLength);
        EXPECT_EQ(column.topLength, c.topLength);
    }
}

TEST(PinningChartLayout, StandardKeyShowsBottomAndTopPinsWithTheBrandsLengths)
{
    // The bottom pin is the smaller of key cut and grand master cut, and the top pin is their
    // difference. Chamber 1 gives min(2,5)=2 and 5-2=3, and chamber 5 gives min(3,0)=0 and 3-0=3.
    // Each length is then read at that pin's depth, here b2 and t3.
    const PinningChartLayout layout = layoutPinningChart(standardKey(), namedLengths());
    EXPECT_FALSE(layout.isIcCore);
    EXPECT_EQ(layout.systemName, "North Campus");
    EXPECT_EQ(layout.address, "1 Main St");
    EXPECT_EQ(layout.department, "FACILITIES");
    EXPECT_EQ(layout.description, "Boiler room");
    EXPECT_EQ(layout.keyId, "AA1");
    EXPECT_EQ(layout.keyWay, "SC1") << "shown without the blanks that pad it";
    EXPECT_EQ(layout.cuts, "24153*") << "the not-recommended marker stays on the cuts";
    // The control key of an angled-cut system (its angle letters) plays no part.
    expectColumns(layout, {{"2", "3", "", "", "b2", "t3"},
                           {"1", "3", "", "", "b1", "t3"},
                           {"1", "4", "", "", "b1", "t4"},
                           {"3", "2", "", "", "b3", "t2"},
                           {"0", "3", "", "", "b0", "t3"}});
    // Without a control key no tall length is filled.
    for (const QString& tall : layout.tallLengths)
        EXPECT_TRUE(tall.isEmpty());
}

TEST(PinningChartLayout, OnlyTheSystemsChambersHaveColumns)
{
    struct Case
    {
        int pinCount;
        const char* key;
        const char* grandMaster;
    };
    // In both cases every chamber's key and grand master cuts differ by one, so each shown column
    // has top pin "1". The characters after the last cut must not add a column.
    for (const Case& c : {Case{4, "1357*", "2468 "}, Case{7, "1357135 ", "2468246 "}}) {
        SCOPED_TRACE(c.pinCount);
        PinningChartInput input = standardKey();
        input.pinCount = c.pinCount;
        input.keyCuts = QString::fromLatin1(c.key);
        input.grandMasterCuts = QString::fromLatin1(c.grandMaster);
        const PinningChartLayout layout = layoutPinningChart(input, namedLengths());
        for (int j = 0; j < kPinningChartColumns; ++j) {
            EXPECT_EQ(layout.columns[j].visible, j < c.pinCount) << j;
            EXPECT_EQ(layout.columns[j].topPin, j < c.pinCount ? "1" : "") << j;
        }
    }
}

TEST(PinningChartLayout, IcKeyShowsControlAndDriverPinsAsLettersAndTheTallLengths)
{
    PinningChartInput input = standardKey();
    input.hasControlKey = true;
    input.pinCount = 6;
    // Chamber 1: key 2, grand master 5, control key 9.
    input.keyCuts = QStringLiteral("240137 ");
    input.grandMasterCuts = QStringLiteral("513580 ");
    input.controlKeyCuts = QStringLiteral("913502");
    PinLengths lengths = namedLengths();
    // Real top lengths replace the named ones so the tall lengths, which are sums of them, can be
    // checked as numbers; top[0] is a blank.
    lengths.top = {QStringLiteral(" "),    QStringLiteral(".015"), QStringLiteral(".045"), QStringLiteral(".060"),
                   QStringLiteral(".090"), QStringLiteral(".105"), QStringLiteral(".135"), QStringLiteral(".150"),
                   QStringLiteral(".180"), QStringLiteral(".195")};

    const PinningChartLayout layout = layoutPinningChart(input, lengths);
    EXPECT_TRUE(layout.isIcCore);
    EXPECT_EQ(layout.keyId, "AA1");
    EXPECT_EQ(layout.keyWay, "") << "the IC chart leaves its keyway place blank";
    // Top lengths follow the top pin's depth: 3 gives top[3] ".060", 4 gives ".090", 5 gives
    // ".105" and 7 gives ".150". The bottom lengths stay the named ones.
    expectColumns(layout, {{"2", "3", "E", "4", "b2", ".060"},
                           {"1", "3", "7", "C", "b1", ".060"},
                           {"0", "3", "A", "A", "b0", ".060"},
                           {"1", "4", "A", "8", "b1", ".090"},
                           {"3", "5", "2", "D", "b3", ".105"},
                           {"0", "7", "5", "B", "b0", ".150"}});
    // The tall lengths are built from top lengths. The first is top[8] + top[2] = .180 + .045 =
    // .225, and the ninth adds top[8] again, .225 + .180 = .405. Each one keeps a leading blank.
    const std::array<QString, kTallPinCount> tall = {" .225", " .240", " .270", " .285", " .315",
                                                     " .330", " .360", " .375", " .405", " .420"};
    EXPECT_EQ(layout.tallLengths, tall);
}

TEST(PinningChartLayout, BrandWithoutARowLeavesEveryLengthEmpty)
{
    for (const bool ic : {false, true}) {
        SCOPED_TRACE(ic);
        PinningChartInput input = standardKey();
        input.hasControlKey = ic;
        input.controlKeyCuts = QStringLiteral("55555");
        // An empty PinLengths stands for a brand with no stored row: the pins are still worked
        // out, but no length is shown.
        const PinningChartLayout layout = layoutPinningChart(input, PinLengths{});
        for (int j = 0; j < input.pinCount; ++j) {
            EXPECT_FALSE(layout.columns[j].bottomPin.isEmpty());
            EXPECT_EQ(layout.columns[j].bottomLength, "");
            EXPECT_EQ(layout.columns[j].topLength, "");
        }
        // On the IC chart the ten tall places show " 0000" rather than staying blank.
        for (const QString& tall : layout.tallLengths)
            EXPECT_EQ(tall, ic ? " 0000" : "");
    }
}

} // namespace
