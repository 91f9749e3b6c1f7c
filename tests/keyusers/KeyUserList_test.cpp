#include "KeyUsersFixture.h"

#include "common/ActiveSystem.h"
#include "keyusers/KeyUserList.h"
#include "platform/db/WritePath.h"
#include "support/OtherInstallation.h"

#include <functional>

namespace {

class KeyUserListTest : public KeyUsersTest
{
protected:
    // The list as kept, and the key users as a whole read finds them: the same, in the same order.
    void expectAsStored(KeyUserList& list)
    {
        const std::optional<ActiveSystem> system = activeSystem();
        ASSERT_TRUE(system);
        QString error;
        ASSERT_TRUE(list.refresh(*system, &error)) << error.toStdString();
        const std::optional<std::vector<KeyUser>> stored = loadKeyUsers(*system, &error);
        ASSERT_TRUE(stored) << error.toStdString();
        EXPECT_EQ(list.users(), *stored);
        for (const KeyUser& user : *stored)
            EXPECT_EQ(list.withId(user.userIdNumber)->userIdNumber, user.userIdNumber);
    }
};

// Kept up to date by the rows written since it read, the list comes out as a whole read would find the key users
// after every kind of write: a key user changed, added, deleted, moved to or from another system, a repeated ID,
// a write undone, another installation's write, the table emptied at once, and many rows written.
TEST_F(KeyUserListTest, AfterEveryWriteItHoldsTheKeyUsersAsStoredInStoredOrder)
{
    for (int i = 1; i <= 6; ++i)
        addKeyUser(i, QStringLiteral("%1").arg(100 + i), QStringLiteral("LAST%1").arg(i), QStringLiteral("FIRST"));
    KeyUserList list;
    expectAsStored(list);
    ASSERT_EQ(list.users().size(), 6u);

    struct Case
    {
        const char* what;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        {"a key user changed",
         [&] { exec(QStringLiteral("UPDATE KeyUsers SET Lastname = 'JONES' WHERE UserID = 3")); }},
        {"a key user added",
         [&] { addKeyUser(7, QStringLiteral("107"), QStringLiteral("NEW"), QStringLiteral("ONE")); }},
        {"a key user deleted", [&] { exec(QStringLiteral("DELETE FROM KeyUsers WHERE UserID = 2")); }},
        {"a key user of another system added",
         [&] {
             exec(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, SystemNumber) VALUES (1, '900', ?)"),
                  {m_system + 1});
         }},
        {"a key user moved to another system",
         [&] { exec(QStringLiteral("UPDATE KeyUsers SET SystemNumber = ? WHERE UserID = 4"), {m_system + 1}); }},
        {"a key user moved from another system",
         [&] { exec(QStringLiteral("UPDATE KeyUsers SET SystemNumber = ? WHERE UserIDNumber = '900'"), {m_system}); }},
        {"an ID changed", [&] { exec(QStringLiteral("UPDATE KeyUsers SET UserIDNumber = '199' WHERE UserID = 6")); }},
        {"an ID repeated",
         [&] { addKeyUser(8, QStringLiteral("101"), QStringLiteral("TWIN"), QStringLiteral("SECOND")); }},
        {"a write undone",
         [&] {
             EXPECT_FALSE(db::write(*ps().keyDb, [](QString* reason) {
                 return ps().keyDb->exec(QStringLiteral("UPDATE KeyUsers SET Firstname = 'GONE'"), {}, reason) &&
                        db::refuse(reason, QStringLiteral("undone"));
             }));
         }},
        {"another installation's write",
         [&] {
             OtherInstallation(ps().keyDbPath)
                 .exec(QStringLiteral("UPDATE KeyUsers SET Lastname = 'ELSEWHERE' WHERE UserID = 5"));
         }},
        {"many key users added",
         [&] {
             exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                                 "INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, SystemNumber) "
                                 "SELECT i, 'M' || i, 'MANY', ? FROM n"),
                  {m_system});
         }},
        {"the table emptied at once, then one key user added",
         [&] {
             exec(QStringLiteral("DELETE FROM KeyUsers"));
             addKeyUser(1, QStringLiteral("101"), QStringLiteral("AGAIN"), QStringLiteral("FIRST"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        expectAsStored(list);
    }
}

} // namespace
