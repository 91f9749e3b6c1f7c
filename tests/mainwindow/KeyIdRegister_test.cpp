#include "mainwindow/KeyIdRegister.h"

#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyIdForms, PaddedFormAndMatching)
{
    struct Case
    {
        QString first;
        QString second;
        bool same;
    };
    const std::vector<Case> cases{
        {QStringLiteral("AB"), QStringLiteral("AB          "), true},
        {QStringLiteral("AB"), QStringLiteral("AB C"), false},
        {QStringLiteral("ab"), QStringLiteral("AB"), false},
        {QStringLiteral("ABCDEFGHIJKL1"), QStringLiteral("ABCDEFGHIJKL2"), true}, // both stored as 12
        {QStringLiteral("ABCDEFGHIJK"), QStringLiteral("ABCDEFGHIJKL"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchKeyID(c.first, c.second), c.same) << c.first.toStdString() << " / " << c.second.toStdString();
    EXPECT_EQ(PadKeyID(QStringLiteral("AB")), QStringLiteral("AB          "));
    EXPECT_EQ(PadKeyID(QStringLiteral("ABCDEFGHIJKLMN")), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_TRUE(isNoKeyId(QString()));
    EXPECT_TRUE(isNoKeyId(QStringLiteral(" AB")));
    EXPECT_FALSE(isNoKeyId(QStringLiteral("AB")));
}

class KeyIdRegisterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(m_folder.openDatabases(&failure)) << failure.toStdString();
        ASSERT_TRUE(rs.open(*ps().keyDb, QStringLiteral("AllKeys"), QStringLiteral("WHERE SystemNumber = ?"), {7}));
    }

    // The register's writes, through the write path as the key editor makes them.
    std::optional<bool> registered(const KeyRegistration& key)
    {
        std::optional<bool> answer;
        db::write(*ps().keyDb, [&](QString* reason) { return (answer = RegisterKeyID(rs, key, reason)).has_value(); });
        return answer;
    }
    bool forgotten(const QString& cuts, int pinCount)
    {
        return db::write(*ps().keyDb, [&](QString* reason) { return ForgetKeyID(rs, cuts, pinCount, reason); });
    }

    KeyRegistration key(const QString& id, const QString& cuts, int position = 3) const
    {
        return {id, QStringLiteral("K1"), cuts, position, 2, 7, QStringLiteral("01/02/2024")};
    }

    struct Row
    {
        QString keyId;
        QString cuts;
        QString date;
        int position;
    };
    std::vector<Row> rows()
    {
        std::vector<Row> all;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QString cuts = rs.text(QStringLiteral("Cuts"));
            DecodeText(cuts);
            all.push_back({rs.text(QStringLiteral("KeyID")), cuts, rs.text(QStringLiteral("CustomCuts")),
                           int(rs.integer(QStringLiteral("Position")))});
        }
        return all;
    }

    ProgramFolder m_folder;
    db::Recordset rs;
};

TEST_F(KeyIdRegisterTest, AddsUpdatesAndRefuses)
{
    EXPECT_EQ(registered(key(QStringLiteral("AB"), QStringLiteral("1234 "))), true);
    auto all = rows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].keyId, QStringLiteral("AB          "));
    EXPECT_EQ(all[0].cuts, QStringLiteral("1234 "));
    EXPECT_EQ(all[0].date, QStringLiteral("01/02/2024"));

    // The same key again: its row is updated, its date kept.
    KeyRegistration again = key(QStringLiteral("AB"), QStringLiteral("1234 "));
    again.today = QStringLiteral("09/09/2029");
    again.keyway = QStringLiteral("K2");
    EXPECT_EQ(registered(again), true);
    all = rows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].date, QStringLiteral("01/02/2024"));
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("KeyWay")), QStringLiteral("K2      "));

    // Other cuts: refused and nothing changes; 13 characters agreeing in 12 are the same ID.
    EXPECT_EQ(registered(key(QStringLiteral("AB"), QStringLiteral("5678 "))), false);
    EXPECT_EQ(registered(key(QStringLiteral("ABCDEFGHIJKL1"), QStringLiteral("1111 "))), true);
    EXPECT_EQ(registered(key(QStringLiteral("ABCDEFGHIJKL2"), QStringLiteral("2222 "))), false);
    EXPECT_EQ(rows().size(), 2u);

    // This key's ID and cuts at another position: accepted, left as it is; blanks register nothing.
    EXPECT_EQ(registered(key(QStringLiteral("AB"), QStringLiteral("1234 "), 50)), true);
    EXPECT_EQ(registered(key(QStringLiteral(" X"), QStringLiteral("9999 "))), true);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0].position, 3);
}

// Cuts the scramble cannot hold were once stored plain, where every reader took them for other cuts.
TEST_F(KeyIdRegisterTest, CutsThatCannotBeScrambledAreRefusedWithNothingWritten)
{
    QString error;
    EXPECT_FALSE(db::write(
        *ps().keyDb,
        [&](QString* reason) {
            return RegisterKeyID(rs, key(QStringLiteral("AB"), QStringLiteral("\u0141234 ")), reason).has_value();
        },
        &error));
    EXPECT_EQ(error, QStringLiteral("The cuts \u0141234 hold a character that cannot be stored."));
    EXPECT_TRUE(rows().empty());
}

TEST_F(KeyIdRegisterTest, ARowOfOtherCutsAnywhereRefusesTheId)
{
    ASSERT_EQ(registered(key(QStringLiteral("AB"), QStringLiteral("1234 "))), true);
    ASSERT_EQ(registered(key(QStringLiteral("CD"), QStringLiteral("5678 "), 4)), true);
    // Renamed by hand so that this key's own row comes first under the ID another pattern holds.
    rs.moveFirst();
    rs.edit();
    rs.set(QStringLiteral("KeyID"), QStringLiteral("CD"));
    db::write(*ps().keyDb, [&](QString* reason) { return rs.update(reason); });
    EXPECT_EQ(isKeyIdAvailable(rs, QStringLiteral("CD"), QStringLiteral("1234 ")), false);
}

TEST_F(KeyIdRegisterTest, ForgettingDeletesEveryRowOfTheCuts)
{
    registered(key(QStringLiteral("AB"), QStringLiteral("1234 ")));
    registered(key(QStringLiteral("XY"), QStringLiteral("1234*"), 9));
    registered(key(QStringLiteral("CD"), QStringLiteral("5678 "), 4));
    ASSERT_EQ(rows().size(), 3u); // XY is a row of the same digits under another ID
    ASSERT_TRUE(forgotten(QStringLiteral("1234 "), 4));
    const auto all = rows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].keyId, QStringLiteral("CD          "));
}

} // namespace
