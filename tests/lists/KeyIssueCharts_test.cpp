/*
 * Tests the key issue charts, by user and by department, on keys labelled on page positions 0, 4
 * and 105. Each test adds key users and issued units, moves candidates onto the print list and
 * prints. The printed page lines and the colour and weight of each text run are then compared.
 * body() skips to the lines after the TMID column heading.
 */
#include "ListsFixture.h"

#include "common/ProgramState.h"
#include "lists/FrmKeysbyDepartment.h"
#include "lists/FrmKeysbyUsers.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The rule is one blank followed by 93 underscores, 94 characters in all.
const QString kRule = " " + QString(93, u'_');

class KeyIssueTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        labelKey(0, "K1", "Front offices", "ADMIN");
        labelKey(4, "BM1", "Block one", "ADMIN");
        // These three keys print black and bold (K1), cyan (BM1) and green (GM) on the by-user
        // chart.
        labelKey(105, "GM", "Grand master", "ADMIN");
    }

    QStringList body(int page = 0)
    {
        const QStringList lines = pageLines(page);
        // When no line matches, indexOf gives -1, and the +1 makes it 0, so the whole page comes
        // back.
        return lines.mid(lines.indexOf(QRegularExpression("    TMID.*")) + 1);
    }
};

TEST_F(KeyIssueTest, ByUserTellsKeyUsersApartByTheirIdAndColoursEachKeyByItsLevel)
{
    addKeyUser("T1", "SMITH", "JOHN", "ADMIN");
    // This is the same name in another department. The candidate lines differ only by department,
    // and the chart separates them by user ID.
    addKeyUser("T2", "SMITH", "JOHN", "STORES");
    const QString longName = "WORTHINGTON-FEATHERSTONE";
    addKeyUser("T3", longName, "ALEXANDRA", "ADMIN");
    addUnit("T1", "K1", "1");
    addUnit("T2", "BM1", "7");
    addUnit("T2", "GM", "2");
    // OLD is a key that no labelled pattern has. Its unit still prints, in cyan on this chart.
    addUnit("T3", "OLD", "9");

    FrmKeysbyUsers& window = frmKeysbyUsers();
    ASSERT_EQ(window.picker->lstAllKeys->count(), 3);
    addCandidate(window, "SMITH JOHN              ADMIN");
    addCandidate(window, "SMITH JOHN              STORES");
    // The candidate line holds only 24 characters of the name; the key user is found all the same.
    addCandidate(window, longName.left(24));
    EXPECT_EQ(window.picker->lstPrintKeys->count(), 3);
    clickPrint(window);

    const QStringList lines = pageLines();
    EXPECT_EQ(lines.mid(0, 6),
              QStringList({"", "", QString(14, u' ') + "       Corvanta II for Test",
                           QString(28, u' ') + "  Key Issue by User Chart for North Campus",
                           QString(28, u' ') + today(), onTheSheet(QString(28, u' ') + " " + QString(77, u'_'))}));
    // The name is padded to 35 characters: "SMITH JOHN" is 10, plus 25 blanks.
    const QString name = "SMITH JOHN" + QString(25, u' ');
    EXPECT_EQ(
        body().mid(0, 7),
        QStringList({kRule, "    T1          " + name + "K1                   1", kRule,
                     "    T2          " + name + "BM1                  7", QString(51, u' ') + "GM                   2",
                     kRule, "    T3          WORTHINGTON-FEATHERSTONE ALEXANDRA OLD                  9"}));
    EXPECT_EQ(runStarting("K1 ")->color, QColor(Qt::black));
    EXPECT_TRUE(runStarting("K1 ")->font.bold);
    EXPECT_EQ(runStarting("BM1 ")->color, QColor(Qt::cyan));
    EXPECT_EQ(runStarting("GM ")->color, QColor(Qt::green));
    EXPECT_EQ(runStarting("OLD ")->color, QColor(Qt::cyan));
    EXPECT_EQ(runStarting("    T1")->color, QColor(Qt::red));
    // Rule pairs, each a rule and an empty line, fill the chart from count 11 to 61.
    EXPECT_EQ(lines.last(), kRule);
    EXPECT_EQ(lines.count(kRule), 3 + 25);
}

TEST_F(KeyIssueTest, ByDepartmentPrintsOneLinePerUnitColouredFromTheFirstPatternOfItsKey)
{
    // K1 labels a second pattern too, a master met first, from an older system: still one line for its unit,
    // coloured and described by that first pattern.
    exec("UPDATE Patterns SET Label = ?, Master = 1, Description = ? WHERE rowid = (SELECT rowid FROM Patterns "
         "WHERE SystemNumber = ? AND Position = 9 LIMIT 1)",
         {stored("K1"), "Other", system});
    addDepartment("ADMIN");
    addDepartment("STORES");
    addKeyUser("T1", "SMITH", "JOHN", "ADMIN");
    addKeyUser("T2", "JONES", "ANN", "STORES");
    addUnit("T1", "K1", "1");
    addUnit("T1", "GM", "2");
    addUnit("T1", "OLD", "3");

    FrmKeysbyDepartment& window = frmKeysbyDepartment();
    addCandidate(window, "ADMIN");
    clickPrint(window);

    const QStringList lines = pageLines();
    EXPECT_EQ(lines.value(3), QString(28, u' ') + "  Key Issue by Department Chart for North Campus");
    const QString bar = onTheSheet("    " + QString(93, u'='));
    EXPECT_EQ(lines.mid(7, 8), QStringList({
                                   bar,
                                   "    ADMIN",
                                   bar,
                                   onTheSheet("     " + QString(93, u'_')),
                                   "        T1           SMITH JOHN",
                                   "            " + stored("K1") + "  1 - Other",
                                   "            " + stored("GM") + "  2 - Grand master",
                                   "            " + stored("OLD") + "  3 - ",
                               }));
    EXPECT_EQ(runStarting("    ADMIN")->color, QColor(Qt::blue));
    EXPECT_EQ(runStarting("            K1")->color, QColor(Qt::cyan));
    EXPECT_EQ(runStarting("            GM")->color, QColor(Qt::green));
    // OLD prints black here, though the by-user chart colours it cyan.
    EXPECT_EQ(runStarting("            OLD")->color, QColor(Qt::black));
    // JONES belongs to STORES, which was never added to the print list.
    EXPECT_EQ(lines.join(u'\n').count("JONES"), 0);
}

} // namespace
