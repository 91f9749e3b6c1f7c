#include "mainwindow/KeyIdRegister.h"

#include "common/ProgramState.h"
#include "mainwindow/RegisterRow.h"
#include "platform/db/WritePath.h"
#include "shell/DeliveredFiles.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <gtest/gtest.h>

#include <sqlite3.h>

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
        {QStringLiteral("ab"), QStringLiteral("AB"), true},
        {QStringLiteral("ab "), QStringLiteral("AB"), true},
        {QStringLiteral(" AB"), QStringLiteral("AB"), false},
        {QStringLiteral("ABCDEFGHIJKL1"), QStringLiteral("ABCDEFGHIJKL2"), true}, // both stored as 12
        {QStringLiteral("ABCDEFGHIJK"), QStringLiteral("ABCDEFGHIJKL"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesKeyId(c.first, c.second), c.same) << c.first.toStdString() << " / " << c.second.toStdString();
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
    }

    const db::Database& keyDb() const { return *ps().keyDb; }

    // The register's writes, through the write path as the key editor makes them.
    std::optional<bool> registered(const KeyRegistration& key)
    {
        std::optional<bool> answer;
        db::write(keyDb(), [&](QString* reason) { return (answer = RegisterKeyID(keyDb(), key, reason)).has_value(); });
        return answer;
    }
    bool renamed(const KeyRegistration& key)
    {
        return db::write(keyDb(), [&](QString* reason) {
            return renameRegisteredKey(keyDb(), key, reason) && RegisterKeyID(keyDb(), key, reason).value_or(false);
        });
    }
    bool forgotten(const KeyRegistration& key)
    {
        return db::write(keyDb(), [&](QString* reason) { return ForgetKeyID(keyDb(), key, reason); });
    }
    // A row as another program may have stored it: its ID and cuts as given.
    void store(const QString& keyId, const QString& cuts, int position = 40)
    {
        RegisterRow row;
        row.systemNumber = 7;
        row.pageNumber = 1;
        row.position = position;
        row.keyId = keyId;
        row.cuts = cuts;
        row.dateGiven = QStringLiteral("05/05/2005");
        ASSERT_TRUE(db::write(keyDb(), [&](QString* reason) { return insertRegisterRow(keyDb(), row, reason); }));
    }

    KeyRegistration key(const QString& id, const QString& cuts, int position = 3) const
    {
        return {id, QStringLiteral("K1"), cuts, 4, position, 2, 7, QStringLiteral("01/02/2024")};
    }

    struct Row
    {
        QString keyId;
        QString cuts;
        QString date;
        int position;
        QString keyWay;
    };
    std::vector<Row> rows()
    {
        std::vector<Row> all;
        readRegisterRows(keyDb(), QStringLiteral("WHERE SystemNumber = 7 ORDER BY rowid"), {},
                         [&all](const RegisterRow& row) {
                             all.push_back({row.keyId, row.cuts, row.dateGiven, row.position, row.keyWay});
                             return true;
                         });
        return all;
    }

    ProgramFolder m_folder;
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
    EXPECT_EQ(all[0].keyWay, QStringLiteral("K2      "));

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
        keyDb(),
        [&](QString* reason) {
            return RegisterKeyID(keyDb(), key(QStringLiteral("AB"), QStringLiteral("\u0141234 ")), reason).has_value();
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
    ASSERT_TRUE(db::write(keyDb(), [&](QString* reason) {
        return keyDb().exec(QStringLiteral("UPDATE AllKeys SET KeyID = 'CD' WHERE KeyID LIKE 'AB%'"), {}, reason);
    }));
    EXPECT_EQ(isKeyIdAvailable(keyDb(), key(QStringLiteral("CD"), QStringLiteral("1234 "))), false);
}

// One rule decides which register rows hold a Key ID and which are a key's, whether the save asks if the ID is free
// or registers it: the ID as every window matches it (its first 12 characters, in any letter case, however padded),
// the key by its cut digits, whatever another program stored after them.
TEST_F(KeyIdRegisterTest, TheRowsOfAnIdAndOfAKeyAreFoundByOneRule)
{
    struct Case
    {
        const char* what;
        const char16_t* storedId;
        const char16_t* storedCuts;
        const char16_t* keyId;
        const char16_t* cuts;
        bool isFree;
        std::size_t rowsRegistered; // the stored row kept, and a row added where it does not hold the ID
    };
    const std::vector<Case> cases{
        {"stored unpadded, another key", u"AB", u"1234 ", u"AB", u"5678 ", false, 1},
        {"stored in small letters, another key", u"ab          ", u"1234 ", u"AB", u"5678 ", false, 1},
        {"stored in small letters, the same key", u"ab", u"1234 ", u"AB", u"1234 ", true, 1},
        {"a letter beyond plain ASCII in another case", u"\u00e91", u"1234 ", u"\u00c91", u"5678 ", false, 1},
        {"a letter that is plain in another case", u"\u01311", u"1234 ", u"I1", u"5678 ", false, 1},
        {"agreeing in the first 12 characters", u"ABCDEFGHIJKL9", u"1234 ", u"ABCDEFGHIJKL", u"5678 ", false, 1},
        {"an ID the stored one only begins with", u"A10", u"1234 ", u"A1", u"5678 ", true, 2},
        {"an ID that only begins the stored one", u"A", u"1234 ", u"A1", u"5678 ", true, 2},
        {"a LIKE wildcard stands for itself", u"AXB", u"1234 ", u"A_B", u"5678 ", true, 2},
        {"a LIKE wildcard stored", u"A_B", u"1234 ", u"A_B", u"5678 ", false, 1},
        {"the LIKE escape stored", u"A\\B", u"1234 ", u"A\\B", u"5678 ", false, 1},
        {"cuts stored wider, the same key", u"AB", u"1234 7", u"AB", u"1234 ", true, 1},
        {"cuts stored wider, another key", u"AB", u"1234 7", u"AB", u"1235 ", false, 1},
        {"cuts stored without the marker, the same key", u"AB", u"1234", u"AB", u"1234*", true, 1},
        {"cuts stored shorter than the digits", u"AB", u"123", u"AB", u"1234 ", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db::write(
            keyDb(), [&](QString* reason) { return keyDb().exec(QStringLiteral("DELETE FROM AllKeys"), {}, reason); }));
        store(QString::fromUtf16(c.storedId), QString::fromUtf16(c.storedCuts));
        const KeyRegistration asked = key(QString::fromUtf16(c.keyId), QString::fromUtf16(c.cuts));
        EXPECT_EQ(isKeyIdAvailable(keyDb(), asked), c.isFree);
        // The stored row stands at another position than the key: where it is the key's it is kept as it is.
        EXPECT_EQ(registered(asked), c.isFree);
        EXPECT_EQ(rows().size(), c.rowsRegistered);
    }
}

// A changed ID reaches every row of the key however its ID and cuts were stored, and the old ID is free again.
TEST_F(KeyIdRegisterTest, ARenameReachesTheKeysRowsAsStored)
{
    struct Case
    {
        const char* what;
        const char16_t* storedId;
        const char16_t* storedCuts;
    };
    const std::vector<Case> cases{
        {"as the program stores it", u"OLD         ", u"1234 "},
        {"its ID unpadded, in small letters", u"old", u"1234 "},
        {"its cuts nine characters wide", u"OLD         ", u"1234 7   "},
        {"its cuts without the marker", u"OLD", u"1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db::write(
            keyDb(), [&](QString* reason) { return keyDb().exec(QStringLiteral("DELETE FROM AllKeys"), {}, reason); }));
        store(QString::fromUtf16(c.storedId), QString::fromUtf16(c.storedCuts), 3);
        store(QStringLiteral("OTHER"), QStringLiteral("1235 "), 4);
        ASSERT_TRUE(renamed(key(QStringLiteral("NEW"), QStringLiteral("1234 "))));
        const auto all = rows();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].keyId, QStringLiteral("NEW         "));
        EXPECT_EQ(all[0].date, QStringLiteral("01/02/2024"));
        EXPECT_EQ(all[1].keyId, QStringLiteral("OTHER"));
        EXPECT_EQ(isKeyIdAvailable(keyDb(), key(QStringLiteral("OLD"), QStringLiteral("5678 "))), true);
    }
}

TEST_F(KeyIdRegisterTest, ForgettingDeletesEveryRowOfTheCuts)
{
    registered(key(QStringLiteral("AB"), QStringLiteral("1234 ")));
    registered(key(QStringLiteral("XY"), QStringLiteral("1234*"), 9));
    registered(key(QStringLiteral("CD"), QStringLiteral("5678 "), 4));
    ASSERT_EQ(rows().size(), 3u); // XY is a row of the same digits under another ID
    ASSERT_TRUE(forgotten(key(QString(), QStringLiteral("1234 "))));
    const auto all = rows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].keyId, QStringLiteral("CD          "));
}

// The statements the program's connections to the file run while the work runs, their values written in.
QStringList statementsRun(const QString& path, const std::function<void()>& work)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    std::vector<sqlite3*> handles;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase database = QSqlDatabase::database(name, false);
        if (!database.isOpen())
            continue;
        sqlite3* handle = *static_cast<sqlite3* const*>(database.driver()->handle().constData());
        if (QFileInfo(QString::fromUtf8(sqlite3_db_filename(handle, "main"))).canonicalFilePath() == file)
            handles.push_back(handle);
    }
    QStringList statements;
    const auto note = [](unsigned, void* run, void* statement, void*) {
        if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
            static_cast<QStringList*>(run)->append(QString::fromUtf8(expanded));
            sqlite3_free(expanded);
        }
        return 0;
    };
    for (sqlite3* handle : handles)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, note, &statements);
    work();
    for (sqlite3* handle : handles)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return statements;
}

// A Key ID change looks the register's rows of an ID up in the index of their Key IDs, not among all of the system's
// rows: in a file made at each version the program has made, brought up to date when it is opened.
TEST(KeyIdRegisterIndex, TheRowsOfAnIdAreLookedUpInTheIndexInAFileOfEveryVersion)
{
    const db::Schema& schema = DeliveredFiles::keySystemSchema();
    for (int version = 1; version <= schema.version(); ++version) {
        SCOPED_TRACE(::testing::Message() << "a file made at version " << version);
        TempFolder folder;
        const QString path = folder.filePath(DeliveredFiles::keyDbFileName);
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTA_SOURCE_DIR "/tests/shell/fixtures/v%1/%2")
                                    .arg(version)
                                    .arg(DeliveredFiles::keyDbFileName),
                                path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QString error;
        std::optional<db::Database> keyDb = db::Database::open(path, schema, &error);
        ASSERT_TRUE(keyDb) << error.toStdString();
        const KeyRegistration key{
            QStringLiteral("ab"),        QStringLiteral("K1"), QStringLiteral("1234 "), 4, 3, 2, 7,
            QStringLiteral("01/02/2024")};
        const QStringList run = statementsRun(path, [&] {
            ASSERT_TRUE(
                db::write(*keyDb, [&](QString* reason) { return RegisterKeyID(*keyDb, key, reason).value_or(false); }));
            EXPECT_EQ(isKeyIdAvailable(*keyDb, key), true);
        });
        QStringList lookups;
        for (const QString& statement : run) {
            if (statement.startsWith(QLatin1String("SELECT")) && statement.contains(QLatin1String(" FROM AllKeys ")) &&
                statement.contains(QLatin1String("typeof(KeyID)")))
                lookups << statement;
        }
        EXPECT_FALSE(lookups.isEmpty()) << run.join(u'\n').toStdString();
        for (const QString& lookup : lookups) {
            QStringList plan;
            keyDb->forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + lookup, {}, [&plan](const QVariantList& row) {
                plan << row.last().toString();
                return true;
            });
            EXPECT_TRUE(plan.join(u' ').contains(QLatin1String("USING INDEX AllKeysByKeyId")))
                << lookup.toStdString() << "\n"
                << plan.join(u'\n').toStdString();
        }
    }
}

} // namespace
