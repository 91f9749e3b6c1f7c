#include "shell/DeliveredFiles.h"

#include "common/AppSettings.h"
#include "common/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace DeliveredFiles;

// Runs every case in a fresh data and configuration home, so the program folder is a new folder.
class DeliveredFilesTest : public ::testing::Test
{
protected:
    // Both variables are set before any case calls folder(), so the program folder always resolves
    // inside m_home and never in the real home.
    void SetUp() override
    {
        // If the temporary folder could not be made, the case stops here before the environment is
        // changed or anything is written.
        ASSERT_TRUE(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    }

    // folder() asks AppSettings on every call, so it follows the variables set in SetUp. path()
    // joins that folder and a file name with one '/'.
    QString folder() const { return AppSettings::programFolder(); }
    QString path(QLatin1String fileName) const { return folder() + QLatin1Char('/') + fileName; }

    // QTemporaryDir removes itself and its contents when the fixture is destroyed, so nothing made
    // by one case is seen by the next.
    QTemporaryDir m_home;
};

// Opens one database under its own connection for the length of a check.
class Reader
{
public:
    // The connection name includes the path, so Readers on different files get distinct connection
    // names; m_name is kept so the destructor can remove the same connection.
    explicit Reader(const QString& path) : m_name(QStringLiteral("reader-") + path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // In each case, queries built on db() are declared after their Reader, so they are destroyed
    // before this removes the connection.
    ~Reader() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // Declared type of each column of a table, in stored order.
    QList<std::pair<QString, QString>> columns(const QString& table) const
    {
        QList<std::pair<QString, QString>> result;
        QSqlQuery query(db());
        query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (query.next())
            result.append({query.value(1).toString(), query.value(2).toString()});
        return result;
    }
    // An absent field gives "<missing>", which then fails any comparison with a readable value
    // instead of an empty one.
    QString declaredType(const QString& table, const QString& field) const
    {
        for (const auto& [name, type] : columns(table))
            if (name == field)
                return type;
        return QStringLiteral("<missing>");
    }

private:
    QString m_name;
};

TEST_F(DeliveredFilesTest, ProgramFolderFollowsXdgDataHome)
{
    // The program folder is the data home followed by a fixed subfolder name.
    EXPECT_EQ(folder(), m_home.filePath(QStringLiteral("data/CorvantaII")));
}

TEST_F(DeliveredFilesTest, MakesEveryDeliveredFileInANewFolder)
{
    QString error;
    // On failure the error text is filled and streamed into the assertion message.
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), &error)) << error.toStdString();

    const QStringList expected = {settingsDbFileName,    keyDbFileName,          mapDbFileName,
                                  smallBlankMapFileName, mediumBlankMapFileName, largeBlankMapFileName};
    // Only regular files are listed. Both lists are sorted so the order in which files were made
    // does not matter, and the exact match fails if any extra file, such as a journal, is left
    // behind.
    QStringList made = QDir(folder()).entryList(QDir::Files);
    made.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(made, sorted) << "no temporary or journal file may stay behind";

    const struct
    {
        QLatin1String file;
        int width;
        int height;
    } maps[] = {
        {smallBlankMapFileName, 500, 400}, {mediumBlankMapFileName, 1000, 800}, {largeBlankMapFileName, 1500, 1200}};
    for (const auto& map : maps) {
        // The BMP format is given explicitly. A missing or unreadable file gives a null image
        // whose size is 0 by 0, so it fails the size check.
        QImage image(path(map.file), "BMP");
        EXPECT_EQ(image.size(), QSize(map.width, map.height)) << map.file.data();
        // Opposite corners are sampled; for the small map the far corner is (499, 399).
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(map.width - 1, map.height - 1), QColor(Qt::white));
    }
}

TEST_F(DeliveredFilesTest, EachDatabaseHoldsItsTables)
{
    // A null error pointer is accepted when the message is not wanted.
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), nullptr));
    const struct
    {
        QLatin1String file;
        QStringList tables;
    } databases[] = {
        {settingsDbFileName, {"SystemInfo"}},
        {keyDbFileName,
         {"KeySystem", "Patterns", "AllKeys", "Department", "Doors", "CrossKeyed", "KeyUsers", "KeyUnit", "UsertoUnit",
          "ReturnKey", "LostKeys", "ProgramUsers", "CompanyInfo", "Manufacturer", "Activity"}},
        {mapDbFileName, {"Map"}},
    };
    for (const auto& database : databases) {
        Reader reader(path(database.file));
        // This checks only that the listed tables are present; extra tables in a file do not fail
        // the case.
        const QStringList tables = reader.db().tables();
        for (const QString& table : database.tables)
            EXPECT_TRUE(tables.contains(table)) << database.file.data() << " lacks " << table.toStdString();
    }
    Reader settings(path(settingsDbFileName));
    // rowid appears in table_info only because SystemInfo declares it as a column. The comparison
    // is exact in names, types and order.
    const QList<std::pair<QString, QString>> systemInfo = {{"rowid", "INTEGER"},
                                                           {"NetworkPath", "VARCHAR(255)"},
                                                           {"PersonelFile", "VARCHAR(255)"},
                                                           {"PersonelTable", "VARCHAR(255)"},
                                                           {"Networked", "BOOLEAN"},
                                                           {"personel", "BOOLEAN"},
                                                           {"Department", "VARCHAR(255)"},
                                                           {"Lastname", "VARCHAR(255)"},
                                                           {"Firstname", "VARCHAR(255)"}};
    EXPECT_EQ(settings.columns(QStringLiteral("SystemInfo")), systemInfo);
}

// Fields whose type or width other windows rely on: each takes the largest value of its type and refuses
// the next one (a number past its range, a text past its width, a value of another kind).
TEST_F(DeliveredFilesTest, FieldsTakeTheValuesOfTheirTypeAndWidthOnly)
{
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), nullptr));
    // Each refused value is the first one past the limit: 32767/32768 straddle a signed 16-bit
    // range, 2147483647/2147483648 a 32-bit one, and 3e38/1e39 single precision. A text of width n
    // fits and n+1 is refused, e.g. Label takes 20 characters and refuses 21.
    const struct
    {
        QLatin1String file;
        const char* table;
        const char* field;
        QVariant fits;
        QVariant refused;
    } cases[] = {
        {keyDbFileName, "KeySystem", "SystemID", 32767, 32768},
        {keyDbFileName, "KeySystem", "minimumpin", QString(255, u'x'), QString(256, u'x')},
        {keyDbFileName, "KeySystem", "MapFileID", 1e300, QStringLiteral("many")},
        {keyDbFileName, "Patterns", "Label", QString(20, u'x'), QString(21, u'x')},
        {keyDbFileName, "Patterns", "KeyWay", QString(8, u'x'), QString(9, u'x')},
        {keyDbFileName, "Patterns", "Department", QString(34, u'x'), QString(35, u'x')},
        {keyDbFileName, "Patterns", "Description", QString(250, u'x'), QString(251, u'x')},
        {keyDbFileName, "Patterns", "Master", true, QStringLiteral("maybe")},
        {keyDbFileName, "Patterns", "Serial", 32767, 32768},
        {keyDbFileName, "Doors", "DoorID", 1e300, QStringLiteral("many")},
        {keyDbFileName, "Doors", "CutsLabel", QString(12, u'x'), QString(13, u'x')},
        {keyDbFileName, "Doors", "Coordx", 3e38, 1e39},
        {keyDbFileName, "Doors", "CoordY", 3e38, 1e39},
        {keyDbFileName, "Doors", "Long1", 2147483647, 2147483648.0},
        {keyDbFileName, "CrossKeyed", "KeyID6", QString(12, u'x'), QString(13, u'x')},
        {keyDbFileName, "KeyUsers", "Extention", QString(255, u'x'), QString(256, u'x')},
        {keyDbFileName, "KeyUsers", "UserIDNumber", QString(20, u'x'), QString(21, u'x')},
        {keyDbFileName, "KeyUnit", "UnitIDNumber", 2147483647, 2147483648.0},
        {keyDbFileName, "UsertoUnit", "KeyUsersID", 2147483647, 2147483648.0},
        {keyDbFileName, "ReturnKey", "Date", QDateTime(QDate(2026, 12, 13), QTime(9, 30)), QStringLiteral("soon")},
        {keyDbFileName, "LostKeys", "UserName", QString(102, u'x'), QString(103, u'x')},
        {keyDbFileName, "ProgramUsers", "Password", QString(128, u'x'), QString(129, u'x')},
        {keyDbFileName, "ProgramUsers", "RunReports", true, QStringLiteral("maybe")},
        {keyDbFileName, "CompanyInfo", "KeyPolicy4", QString(250, u'x'), QString(251, u'x')},
        {keyDbFileName, "Manufacturer", "Top9", QString(4, u'x'), QString(5, u'x')},
        {keyDbFileName, "Activity", "LoggedUser", QString(50, u'x'), QString(51, u'x')},
        {mapDbFileName, "Map", "MapID", 2147483647, 2147483648.0},
        {mapDbFileName, "Map", "ParentX", 3e38, 1e39},
        {mapDbFileName, "Map", "SystemNumber", 32767, 32768},
    };
    for (const auto& c : cases) {
        // The file is opened through db::Database so that the value checks of Recordset::set
        // apply, not SQLite's loose column typing.
        const std::optional<db::Database> database = db::Database::open(path(c.file));
        ASSERT_TRUE(database);
        db::Recordset rs;
        ASSERT_TRUE(rs.openTable(*database, QLatin1String(c.table)));
        // addNew starts a pending row that set() writes into; each case reopens the database and
        // table.
        ASSERT_TRUE(rs.addNew());
        QString error;
        EXPECT_TRUE(rs.set(QLatin1String(c.field), c.fits, &error))
            << c.table << "." << c.field << ": " << error.toStdString();
        // The refused value is set without an error pointer; only the false result is checked.
        EXPECT_FALSE(rs.set(QLatin1String(c.field), c.refused)) << c.table << "." << c.field;
        // The pending row is discarded, so no case leaves a row behind.
        rs.cancelUpdate();
    }
}

TEST_F(DeliveredFilesTest, KeySystemDatabaseHoldsTheAdministratorOnly)
{
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), nullptr));
    Reader reader(path(keyDbFileName));
    QSqlQuery query(reader.db());
    // The table must hold exactly one row; the next() check after the permission checks proves
    // there is no second one.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT * FROM ProgramUsers")));
    ASSERT_TRUE(query.next());
    const QSqlRecord row = query.record();
    EXPECT_EQ(row.value("ProgramUserID").toInt(), 1);
    EXPECT_EQ(row.value("UserName").toString(), QLatin1String("Administrator"));
    // The stored Password is a hash, so it is checked with PasswordHash::verifyPassword rather
    // than compared as text.
    EXPECT_TRUE(PasswordHash::verifyPassword(QStringLiteral("tulipbox"), row.value("Password").toString()));
    for (const char* permission : {"CreateSystem", "ReadPrintPinning", "IssueKeys", "AddEditProgramUsers",
                                   "AddEditKeyUsers", "AlterKeyInformation", "RunReports"})
        EXPECT_EQ(row.value(permission).toInt(), 1) << permission;
    EXPECT_FALSE(query.next());

    // These tables of the key system start with no rows.
    for (const char* table : {"KeySystem", "Patterns", "CompanyInfo", "Manufacturer"}) {
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 0) << table;
    }
}

// Each file is made stamped with the schema version of its kind, so that a later program knows what it holds.
TEST_F(DeliveredFilesTest, EachDatabaseIsStampedWithItsSchemaVersion)
{
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), nullptr));
    const struct
    {
        QLatin1String file;
        const db::Schema& schema;
    } cases[] = {
        {settingsDbFileName, settingsSchema()}, {keyDbFileName, keySystemSchema()}, {mapDbFileName, mapSchema()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.data());
        Reader reader(path(c.file));
        QSqlQuery query(reader.db());
        // SQLite's user_version is 0 until something sets it, so this shows each file was stamped
        // with its schema's version.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        EXPECT_EQ(query.value(0).toInt(), c.schema.version());
    }
}

// Rows stored without their number get the next one, and a number once given is not given again.
TEST_F(DeliveredFilesTest, DatabaseNumbersMapsAndHistoryRows)
{
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), nullptr));
    const struct
    {
        QLatin1String file;
        const char* table;
        const char* key;
    } numbered[] = {{mapDbFileName, "Map", "MapID"},
                    {keyDbFileName, "ReturnKey", "ReturnID"},
                    {keyDbFileName, "LostKeys", "LostID"}};
    for (const auto& n : numbered) {
        Reader reader(path(n.file));
        QSqlQuery query(reader.db());
        const QString table = QLatin1String(n.table);
        const QString key = QLatin1String(n.key);
        // Only SystemNumber is given, so the key is left for the database to number; the key is
        // then read back through the rowid of the insert, giving -1 if the row is not found.
        auto addRow = [&] {
            EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO %1 (SystemNumber) VALUES (3)").arg(table)));
            const QVariant rowid = query.lastInsertId();
            query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = %3").arg(key, table, rowid.toString()));
            return query.next() ? query.value(0).toInt() : -1;
        };
        EXPECT_EQ(addRow(), 1) << n.table;
        EXPECT_EQ(addRow(), 2) << n.table;
        // Row 2, the highest, is deleted; the next row must still get 3, not 2 again (1, 2, delete
        // 2, then 3).
        query.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 2").arg(table, key));
        EXPECT_EQ(addRow(), 3) << n.table;
    }
}

// A row's identity is never given to another row, not even after the row with the highest one is deleted:
// a window of another installation that still holds it must find the row gone, not a new system's row.
TEST_F(DeliveredFilesTest, RowIdentitiesAreNeverGivenAgain)
{
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), nullptr));
    // Every table of each database is tried, so a table added later is covered without listing it
    // here.
    for (QLatin1String file : {settingsDbFileName, keyDbFileName, mapDbFileName}) {
        Reader reader(path(file));
        for (const QString& table : reader.db().tables()) {
            // The change counts are a row per table, known by its name, not rows of the key system.
            if (table.endsWith(QLatin1String("Counter")) || table.startsWith(QLatin1String("sqlite_")) ||
                table == keySystemSchema().changeCounts)
                continue;
            SCOPED_TRACE(table.toStdString());
            QSqlQuery query(reader.db());
            const auto addRow = [&] {
                // DEFAULT VALUES requires each table to accept a row with no values given.
                EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
                return query.lastInsertId().toLongLong();
            };
            addRow();
            // With rows numbered 1 and 2, last is 2. After row 2 is deleted, the next row must be
            // above 2, and it must still be above 2 after the table has been emptied.
            const qint64 last = addRow();
            ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(table).arg(last)));
            EXPECT_GT(addRow(), last);
            ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM %1").arg(table)));
            EXPECT_GT(addRow(), last) << "nor after the table was emptied";
        }
    }
}

TEST_F(DeliveredFilesTest, ExistingFilesAreLeftAlone)
{
    // The two files hold plain text rather than a valid database or bitmap. This shows that an
    // existing file is kept whatever its content, not checked or replaced.
    ASSERT_TRUE(QDir().mkpath(folder()));
    for (QLatin1String fileName : {keyDbFileName, smallBlankMapFileName}) {
        QFile file(path(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept as it was");
    }
    QString error;
    ASSERT_TRUE(makeMissingDeliveredFiles(folder(), &error)) << error.toStdString();
    for (QLatin1String fileName : {keyDbFileName, smallBlankMapFileName}) {
        QFile file(path(fileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("kept as it was")) << fileName.data();
    }
    // Files that were absent are still made next to the kept ones.
    EXPECT_TRUE(QFile::exists(path(settingsDbFileName)));
    EXPECT_TRUE(QFile::exists(path(largeBlankMapFileName)));
}

TEST_F(DeliveredFilesTest, FolderThatCannotBeMadeIsAnError)
{
    // A plain file stands where a folder would have to be made, so the folder beneath it cannot be
    // created.
    QFile blocker(m_home.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(makeMissingDeliveredFiles(blocker.fileName() + QStringLiteral("/CorvantaII"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DeliveredFilesTest, FolderThatCannotBeWrittenIsAnErrorWithoutHalfFiles)
{
    // The superuser writes in any folder whatever its mode, so it is given one the system keeps closed.
    QString closed = m_home.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    // Under an effective user id of 0, the mode set below would not stop writing, so a kernel
    // folder in which files cannot be created is used instead.
    if (geteuid() == 0)
        closed = QStringLiteral("/proc/self");
    else
        QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    QString error;
    EXPECT_FALSE(makeMissingDeliveredFiles(closed, &error));
    // The error names the settings database file it could not make.
    EXPECT_TRUE(error.contains(settingsDbFileName)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(closed + QLatin1Char('/') + settingsDbFileName));
    if (geteuid() != 0) {
        // Hidden files are included so that a dot-named temporary or journal file also fails the
        // case. This check is skipped for /proc/self, which has entries of its own.
        EXPECT_TRUE(QDir(closed).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(DeliveredFilesTest, DatabasesAreMadeAsAnySavedFileSoAShareCanOpenThem)
{
    // Expected modes are 0666 & ~mask: 022 gives 0644, 002 gives 0664 and 077 gives 0600.
    for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // The folder is removed first, because files that already exist are left alone and would
        // keep the previous mask's mode.
        QDir(folder()).removeRecursively();
        const mode_t previous = ::umask(mask);
        QString error;
        const bool made = makeMissingDeliveredFiles(folder(), &error);
        ::umask(previous);
        ASSERT_TRUE(made) << error.toStdString();
        for (const QLatin1String file : {settingsDbFileName, keyDbFileName, mapDbFileName}) {
            struct stat status = {};
            ASSERT_EQ(::stat(QFile::encodeName(path(file)).constData(), &status), 0);
            // Only the permission bits are compared, not the file type bits.
            EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << file.data();
        }
    }
}

} // namespace
