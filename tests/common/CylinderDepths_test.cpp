#include "common/CylinderDepths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every four-digit cuts text whose digits are 0, 3, 5, 6 or 9, as a system's table holds them: ascending numbers,
// some repeated.
std::vector<quint32> aTableOfCuts()
{
    std::vector<quint32> table;
    const int depths[] = {0, 3, 5, 6, 9};
    for (int a : depths)
        for (int b : depths)
            for (int c : depths)
                for (int d : depths) {
                    const quint32 number = quint32(a * 1000 + b * 100 + c * 10 + d);
                    table.push_back(number);
                    if (d == 6)
                        table.push_back(number);
                }
    return table;
}

QString cutsText(quint32 number)
{
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

// The cylinder takes a key when each of its cuts is the grand master's or a cross key's in that chamber; the walk over
// a table finds exactly the entries it takes, each once.
TEST(CylinderDepths, TheWalkFindsExactlyTheCutsTheCylinderTakes)
{
    const CylinderDepths cylinder(4, QStringLiteral("9630"),
                                  {QStringLiteral("3566"), QString(), QStringLiteral("05x9")});
    EXPECT_EQ(cylinder.depthsOf(0), (std::vector<int>{0, 3, 9}));
    EXPECT_EQ(cylinder.depthsOf(2), (std::vector<int>{3, 6}));
    EXPECT_TRUE(cylinder.takes(u"9630"));
    EXPECT_TRUE(cylinder.takes(u"0539 not recommended"));
    EXPECT_FALSE(cylinder.takes(u"0549"));
    EXPECT_FALSE(cylinder.takes(u"053"));

    const std::vector<quint32> table = aTableOfCuts();
    std::vector<std::size_t> walked;
    cylinder.forEachTaken(table, [&walked](std::size_t i) { walked.push_back(i); });
    std::vector<std::size_t> tried;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (cylinder.takes(cutsText(table[i])))
            tried.push_back(i);
    }
    EXPECT_EQ(walked, tried);
    EXPECT_FALSE(tried.empty());
}

TEST(CylinderDepths, CutsReadAsNumbers)
{
    EXPECT_EQ(cutsNumber(u"0963 x", 4), 963u);
    EXPECT_EQ(cutsNumber(u"09x3", 4), std::nullopt);
    EXPECT_EQ(cutsNumber(u"096", 4), std::nullopt);
}

} // namespace
