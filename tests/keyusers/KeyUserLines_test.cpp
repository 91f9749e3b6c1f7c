#include "KeyUsersFixture.h"

#include "common/ActiveSystem.h"
#include "keyusers/KeyUserLines.h"
#include "keyusers/KeyUserList.h"

#include <functional>

namespace {

// A list of key users kept up to date line by line shows, after every kind of write, the lines a list made afresh
// shows: a line changed where it stands, one that moves in the order, comes into the search or leaves it, an ID
// changed or repeated, a key user added or deleted.
TEST_F(KeyUsersTest, KeyUserLinesKeptUpToDateShowWhatAListMadeAfreshShows)
{
    for (int i = 1; i <= 6; ++i)
        addKeyUser(i, QStringLiteral("%1").arg(100 + i), QStringLiteral("LAST%1").arg(i), QStringLiteral("FIRST"));
    const std::optional<ActiveSystem> system = activeSystem();
    ASSERT_TRUE(system);
    // Listed by last name, those beginning with the search.
    const QString search = QStringLiteral("la");
    const KeyUserLines::LineOf lineOf = [&search](const KeyUser& user) -> std::optional<QString> {
        if (!user.lastName.startsWith(search, Qt::CaseInsensitive))
            return std::nullopt;
        return user.lastName + u' ' + user.userIdNumber;
    };
    const auto linesOf = [](const QListWidget& list) {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text() + u'=' + list.item(row)->data(Qt::UserRole).toString();
        return texts;
    };
    KeyUserList users;
    KeyUserLines lines;
    QListWidget list;
    const auto show = [&](KeyUserList& from, KeyUserLines& to, QListWidget& in) {
        QString error;
        ASSERT_TRUE(from.refresh(*system, &error)) << error.toStdString();
        to.show(&in, from, search, lineOf);
    };
    show(users, lines, list);
    ASSERT_EQ(list.count(), 6);

    struct Case
    {
        const char* what;
        QString write;
    };
    const std::vector<Case> cases = {
        {"a line changed where it stands", "UPDATE KeyUsers SET Lastname = 'LAST3A' WHERE UserID = 3"},
        {"a line moved in the order", "UPDATE KeyUsers SET Lastname = 'LAST9' WHERE UserID = 2"},
        {"an ID repeated out of the search",
         "UPDATE KeyUsers SET Lastname = 'HILL', UserIDNumber = '104' WHERE UserID = 5"},
        {"the repeated ID coming into the search", "UPDATE KeyUsers SET Lastname = 'LAST5' WHERE UserID = 5"},
        {"a line leaving the search", "UPDATE KeyUsers SET Lastname = 'HILL' WHERE UserID = 1"},
        {"a line coming into the search", "UPDATE KeyUsers SET Lastname = 'LANE' WHERE UserID = 1"},
        {"an ID changed", "UPDATE KeyUsers SET UserIDNumber = '200' WHERE UserID = 6"},
        {"a repeated ID changed", "UPDATE KeyUsers SET Lastname = 'LAST0' WHERE UserID = 4"},
        {"a key user added",
         "INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, SystemNumber) SELECT 7, '107', 'LAST7', SystemNumber "
         "FROM KeyUsers WHERE UserID = 1"},
        {"a key user deleted", "DELETE FROM KeyUsers WHERE UserID = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(c.write);
        show(users, lines, list);
        KeyUserList freshUsers;
        KeyUserLines freshLines;
        QListWidget fresh;
        show(freshUsers, freshLines, fresh);
        EXPECT_EQ(linesOf(list), linesOf(fresh));
    }
}

} // namespace
