/*
 * Checks the conversion between calendar days and whole numbers, and the short-date text in the
 * computer's format. Zero and the null date mean "no date" in both directions.
 */
#include "platform/vb/VbDate.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(VbDateNumber, RoundTripsCalendarDays)
{
    const QDate days[] = {QDate(2024, 2, 29), QDate(1999, 12, 31), QDate(2000, 1, 1), QDate(9999, 12, 31)};
    for (const QDate& day : days)
        EXPECT_EQ(vb::fromDateNumber(vb::dateNumber(day)), day) << day.toString(Qt::ISODate).toStdString();
    // The number is the year, month and day digits run together: 29 February 2024 gives 20240229.
    EXPECT_EQ(vb::dateNumber(QDate(2024, 2, 29)), 20240229);
}

TEST(VbDateNumber, ZeroMeansNoDateBothWays)
{
    EXPECT_EQ(vb::dateNumber(QDate()), 0);
    EXPECT_TRUE(vb::fromDateNumber(0).isNull());
    // A negative number, a day that does not exist or month 13 each give the null date.
    EXPECT_TRUE(vb::fromDateNumber(-20240101).isNull());
    EXPECT_TRUE(vb::fromDateNumber(20230229).isNull()); // no such day
    EXPECT_TRUE(vb::fromDateNumber(20231301).isNull());
}

TEST(VbShortDate, UsesTheComputersShortFormat)
{
    const QDate day(2024, 3, 7);
    EXPECT_EQ(vb::shortDate(day), QLocale::system().toString(day, QLocale::ShortFormat));
    EXPECT_FALSE(vb::shortDate(day).isEmpty());
    EXPECT_TRUE(vb::shortDate(QDate()).isEmpty());
}

} // namespace
