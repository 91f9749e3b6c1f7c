/*
 * Exercises the network-settings window against a real settings database in a temporary program
 * folder. Each test stores or alters the SystemInfo rows, then opens the window and drives it with
 * simulated clicks and scripted dialog answers. It then reads the rows back through a separate
 * database handle to see what reached the file. The first row holds the key-system path, the
 * networked flag and the personnel file, table and flag. The last row's NetworkPath holds the map
 * folder. Dialog answers are queued before the click that raises the dialog, and later tests also
 * cover the folder-choosing window and the start-up-failure path.
 */
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/db/WritePath.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmDrive.h"
#include "shell/FrmNetwork.h"
#include "shell/NetworkSettings.h"
#include "support/AccessFiles.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/TempFolder.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Asks the form registry by form name, so a test can tell whether a window such as frmExit or
// frmDrive was created, whatever its visibility.
bool isLoaded(const char* name)
{
    return forms::FormRegistry::instance().isLoaded(QLatin1String(name));
}

// Holds just the five SystemInfo columns the tests compare. The flags default to false so every
// aggregate-built row has defined values.
struct SettingsRow
{
    QString networkPath;
    QString personelFile;
    QString personelTable;
    bool networked = false;
    bool personel = false;
};

// The SystemInfo rows as the settings file holds them, read apart from the program's own handle.
QList<SettingsRow> storedSettings(const QString& settingsFile)
{
    // A handle of its own, so what is compared is what the file holds and not what the program's
    // handle in ps() might still show.
    auto database = db::Database::open(settingsFile);
    db::Recordset rs;
    rs.openTable(*database, "SystemInfo");
    QList<SettingsRow> rows;
    // The tests treat first() as the settings row and last() as the map-folder row, matching the
    // MIN and MAX rowid that storeSettings updates.
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs.text("NetworkPath"), rs.text("PersonelFile"), rs.text("PersonelTable"), rs.boolean("Networked"),
                     rs.boolean("personel")});
    return rows;
}

// WindowTest supplies the temporary program folder, the scripted dialogs and the program state
// used throughout.
class NetworkTest : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the folder and program state it prepares are used by
        // the lines below.
        WindowTest::SetUp();
        QString failure;
        // A fixed title, so the expected messages and dialog titles name a known program.
        ps().appTitle = QStringLiteral("Corvanta II for Test");
        // A share folder apart from the program folder, so a networked path can be told from the
        // local KeySystem.cv2 path.
        share = folder.root() + "/share";
        // Puts the delivered databases into the share; later tests use its KeySystem.cv2 and
        // MapSystem.pvx. On failure the reason is printed with the assertion.
        ASSERT_TRUE(DeliveredFiles::makeMissingDeliveredFiles(share, &failure)) << failure.toStdString();
    }
    // Row 1 networked to the share with a personnel file, row 2 with the given map folder.
    void storeSettings(const QString& mapFolder)
    {
        // Writes straight into the settings file. The window reads the rows when it shows, so
        // tests call this before window().
        auto settings = db::Database::open(folder.file("Sysinfo.cvx"));
        // MIN(rowid) picks the first row without relying on particular rowid values.
        fixture::write(*settings,
                       "UPDATE SystemInfo SET NetworkPath = ?, PersonelFile = ?, PersonelTable = ?, Networked = 1, "
                       "personel = 1 WHERE rowid = (SELECT MIN(rowid) FROM SystemInfo)",
                       {share + "/KeySystem.cv2", "/hr/staff.mdb", "Staff"});
        // With a single row, MIN and MAX name the same row and this second update would overwrite
        // the database path just written.
        fixture::write(*settings,
                       "UPDATE SystemInfo SET NetworkPath = ? WHERE rowid = (SELECT MAX(rowid) FROM SystemInfo)",
                       {mapFolder});
    }
    // Shows the form every call. A test that needs freshly read settings unloads the form first,
    // as the tests below do.
    static FrmNetwork& window()
    {
        FrmNetwork& network = frmNetwork();
        network.showForm();
        return network;
    }

    QString share;
    // A sample personnel database from the test files. Tests that open it skip when those files
    // are absent.
    const QString personnelFile = accessTestFile("nwind.mdb");
};

// A map folder equal to the key-system path counts as unset. The program folder is shown and
// stored at once, while the first row waits for Save.
TEST_F(NetworkTest, OpeningShowsTheSettingsAndStoresOnlyAMendedMapFolder)
{
    storeSettings(share + "/KeySystem.cv2"); // map folder equal to the database path
    // Taken before the window opens, so the untouched first row can be proved unchanged.
    const QList<SettingsRow> before = storedSettings(folder.file("Sysinfo.cvx"));
    FrmNetwork& network = window();

    EXPECT_TRUE(network.optNetwork->isChecked());
    EXPECT_TRUE(network.optNetworkPer->isChecked());
    EXPECT_EQ(network.txtNetPath->text(), share + "/KeySystem.cv2");
    EXPECT_EQ(network.txtPersonelFile->text(), "/hr/staff.mdb");
    EXPECT_EQ(network.txtTable->text(), "Staff");
    EXPECT_EQ(network.txtMapPath->text(), folder.path())
        << "a map folder equal to the database path shows the program folder";
    EXPECT_TRUE(network.txtNetPath->isEnabled());
    const QList<SettingsRow> after = storedSettings(folder.file("Sysinfo.cvx"));
    EXPECT_EQ(after.last().networkPath, folder.path()) << "the program folder is stored at once";
    EXPECT_EQ(after.first().networkPath, before.first().networkPath) << "the rest waits for Save";
    EXPECT_EQ(after.first().personelFile, before.first().personelFile);

    // A map folder of its own is only shown.
    network.unload();
    storeSettings(share);
    // Here the map folder differs from the database path, so it is shown as stored and the last
    // row keeps it.
    EXPECT_EQ(window().txtMapPath->text(), share);
    EXPECT_EQ(storedSettings(folder.file("Sysinfo.cvx")).last().networkPath, share);
}

// The local options put the program folder's KeySystem.cv2 in the path box and grey the boxes and
// browse buttons. The table name stays editable, since it is still stored with a local personnel
// option.
TEST_F(NetworkTest, LocalAndNoneDisableTheirBoxesButNotTheTableName)
{
    storeSettings(share);
    FrmNetwork& network = window();
    QTest::mouseClick(network.optLocal, Qt::LeftButton);
    QTest::mouseClick(network.optLocalPer, Qt::LeftButton);
    EXPECT_EQ(network.txtNetPath->text(), folder.file("KeySystem.cv2"));
    EXPECT_FALSE(network.txtNetPath->isEnabled());
    EXPECT_FALSE(network.cmdBrowse[0]->isEnabled());
    EXPECT_FALSE(network.txtPersonelFile->isEnabled());
    EXPECT_FALSE(network.cmdBrowsePer->isEnabled());
    EXPECT_TRUE(network.txtTable->isEnabled());

    // Going back to the network option only re-enables browsing; the box is refilled only by
    // choosing a file.
    QTest::mouseClick(network.optNetwork, Qt::LeftButton);
    EXPECT_EQ(network.txtNetPath->text(), folder.file("KeySystem.cv2"))
        << "the local path stays until a file is chosen";
    EXPECT_TRUE(network.cmdBrowse[0]->isEnabled());
}

TEST_F(NetworkTest, CancelledFileDialogsLeaveTheBoxes)
{
    storeSettings(share);
    FrmNetwork& network = window();
    // The answers are consumed in click order: the first key-system browse picks the share
    // database, then the personnel browse and the second key-system browse are both cancelled.
    dialogs.answerOpenFile(share + "/KeySystem.cv2").answerOpenFile(QString()).answerOpenFile(QString());
    QTest::mouseClick(network.cmdBrowse[0], Qt::LeftButton);
    QTest::mouseClick(network.cmdBrowsePer, Qt::LeftButton);
    QTest::mouseClick(network.cmdBrowse[0], Qt::LeftButton);
    EXPECT_EQ(network.txtNetPath->text(), share + "/KeySystem.cv2");
    EXPECT_EQ(network.txtPersonelFile->text(), "/hr/staff.mdb") << "not the key-system file of the last dialog";
    // The second dialog shown is the personnel browse, whose filter text is the description, a
    // bar, then the patterns.
    EXPECT_EQ(dialogs.shown().at(1).text, "Access Database (*.mdb;*.accdb)|*.mdb;*.accdb");
}

TEST_F(NetworkTest, SaveStoresBothRowsAndGoesToTheExitWindow)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    // Built in the temporary root with a table carrying the look-up's columns, so every check on
    // Save passes.
    const QString personnelFile = accessFileWithLookupColumns(folder.root());
    FrmNetwork& network = window();
    QTest::mouseClick(network.optNetwork, Qt::LeftButton);
    network.txtNetPath->setText(share + "/KeySystem.cv2");
    QTest::mouseClick(network.optNetworkPer, Qt::LeftButton);
    network.txtPersonelFile->setText(personnelFile);
    network.txtTable->setText("Employees");
    network.txtMapPath->setText(share);
    // A successful save ends with the restart notice; answering it lets the click return.
    dialogs.answerMsgBox(dialogs::vbOK, "You will need to restart Corvanta II now.");
    QTest::mouseClick(network.cmdSave, Qt::LeftButton);

    const QList<SettingsRow> rows = storedSettings(folder.file("Sysinfo.cvx"));
    // Save updates the existing two rows rather than adding any.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].networkPath, share + "/KeySystem.cv2");
    EXPECT_TRUE(rows[0].networked);
    EXPECT_TRUE(rows[0].personel);
    EXPECT_EQ(rows[0].personelFile, personnelFile);
    EXPECT_EQ(rows[0].personelTable, "Employees");
    EXPECT_EQ(rows[1].networkPath, share);
    // Besides the file, the in-memory map folder changes, so the map window needs no restart for
    // it.
    EXPECT_EQ(ps().mapFolder, share) << "the map window uses the new folder at once";
    EXPECT_EQ(dialogs.shown().first().title, dialogs::defaultTitle());
    EXPECT_TRUE(isLoaded("frmExit"));
    EXPECT_TRUE(network.isVisible()) << "the settings window stays behind the exit window";
}

// The personnel file and its table are read as start-up reads them before anything is stored: a file that
// start-up could not read, damaged ones included, is refused with the reason.
TEST_F(NetworkTest, SaveRefusesAPersonnelFileThatCannotBeRead)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    TempFolder files;
    QFile source(personnelFile);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray damaged = source.readAll();
    damaged[4131] = char(173); // two bytes of the catalog's table definition: the reading library crashes
    damaged[4160] = char(184);
    // The three cases are a path that does not exist, a readable file without the named table (the
    // reason lists its tables), and the damaged copy.
    const struct
    {
        QString file;
        QString table;
        QString named;
    } cases[] = {
        {"/hr/staff.mdb", "Staff", "does not exist"},
        {personnelFile, "Staff",
         "has no table \"Staff\"; its tables are Categories, Customers, Employees, Order Details, Orders, Products, "
         "Shippers, Suppliers, Umsätze."},
        {files.writeFile("damaged.mdb", damaged), "Employees", "cannot be read as an Access database"},
    };
    const QList<SettingsRow> before = storedSettings(folder.file("Sysinfo.cvx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The same window is shown again after a refusal, with the boxes set anew for each case.
        FrmNetwork& network = window();
        QTest::mouseClick(network.optNetworkPer, Qt::LeftButton);
        network.txtPersonelFile->setText(c.file);
        network.txtTable->setText(c.table);
        dialogs.answerMsgBox(dialogs::vbOK);
        QTest::mouseClick(network.cmdSave, Qt::LeftButton);
        // Every refusal starts with the path typed and the same lead-in, followed by the specific
        // reason.
        EXPECT_TRUE(dialogs.messages().last().startsWith(c.file + " cannot be used as the personnel file: "))
            << dialogs.messages().last().toStdString();
        EXPECT_TRUE(dialogs.messages().last().contains(c.named)) << dialogs.messages().last().toStdString();
        EXPECT_FALSE(isLoaded("frmExit"));
    }
    const QList<SettingsRow> after = storedSettings(folder.file("Sysinfo.cvx"));
    // Nothing was stored, so the personnel flag keeps its initial false and the file name its
    // earlier value.
    EXPECT_FALSE(after.first().personel);
    EXPECT_EQ(after.first().personelFile, before.first().personelFile);
}

// A table of employees from another program reads, but the look-up would never fill anything from it: it is
// refused with the columns the look-up reads and those the table has, whatever the letter case of its name.
TEST_F(NetworkTest, SaveRefusesAPersonnelTableWithoutTheLookUpsColumns)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    const QList<SettingsRow> before = storedSettings(folder.file("Sysinfo.cvx"));
    FrmNetwork& network = window();
    QTest::mouseClick(network.optNetworkPer, Qt::LeftButton);
    network.txtPersonelFile->setText(personnelFile);
    network.txtTable->setText("employees");
    dialogs.answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(network.cmdSave, Qt::LeftButton);
    // The missing columns are listed in the look-up's own order. The table's columns follow in the
    // file's order, and the message ends by saying nothing was stored.
    EXPECT_EQ(dialogs.messages().last(),
              personnelFile +
                  " cannot be used as the personnel file: The table \"employees\" lacks the columns TM, Name, "
                  "Department, Status, WorkPhone, Extention that the key-user look-up reads. The look-up reads the "
                  "columns TM, Name, Department, Title, Status, WorkPhone, Extention, HomePhone; the table has the "
                  "columns EmployeeID, LastName, FirstName, Title, TitleOfCourtesy, BirthDate, HireDate, Address, "
                  "City, Region, PostalCode, Country, HomePhone, Extension, Photo, Notes, ReportsTo.\nNothing has "
                  "been stored.");
    EXPECT_FALSE(isLoaded("frmExit"));
    EXPECT_EQ(storedSettings(folder.file("Sysinfo.cvx")).first().personelTable, before.first().personelTable);
}

// The settings rows have one row type: every field the file declares is in its column list, and a row written
// through its writer reads back through its reader as written.
TEST_F(NetworkTest, EveryFieldOfTheSettingsRowsIsWrittenAndReadThroughTheRowType)
{
    const db::Database& settings = *ps().settingsDb;
    QStringList declared;
    for (const db::FieldInfo& field : settings.tableInfo("SystemInfo")->fields)
        declared << field.name;
    // The column list is one string joined by ", ", and must match the declared fields in name and
    // order.
    EXPECT_EQ(systemInfoColumns().split(", "), declared);
    // Every one of the eight fields is set to a value other than its default, so a field dropped
    // on the way shows up as a mismatch.
    const SystemInfoRow row{"/share/KeySystem.cv2", "/hr/staff.mdb", "Staff", true, true, "SALES", "Smith", "Ann"};
    QString error;
    // db::write runs the insert inside its guarded write and fills error with the reason if the
    // callback fails.
    ASSERT_TRUE(db::write(
        settings, [&](QString* reason) { return insertSystemInfoRow(settings, row, reason); }, &error))
        << error.toStdString();
    const std::optional<QList<SystemInfoRow>> rows = readSystemInfoRows(settings, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    // The inserted row is the newest, so it is compared with last().
    EXPECT_EQ(rows->last(), row);
}

// A save writes the settings typed only: a map folder another program stored after the window showed the settings
// stays. A setting typed that another program changed meanwhile refuses the save, nothing stored; the boxes not typed
// in show the settings as stored, the typing stays, and the next save stores it over the change.
TEST_F(NetworkTest, SaveWritesOnlyTheSettingsTypedAndRefusesOneChangedElsewhere)
{
    // Both folders are made on disk, since Save refuses a map folder that does not exist.
    const QString maps = folder.root() + "/maps";
    const QString otherMaps = folder.root() + "/other maps";
    ASSERT_TRUE(QDir().mkpath(maps) && QDir().mkpath(otherMaps));
    storeSettings(maps);
    // OtherInstallation opens the settings file separately and writes through it, standing for
    // another program changing the rows while the window is open.
    const auto writeElsewhere = [this](const QString& sql, const QVariantList& values) {
        OtherInstallation(folder.file("Sysinfo.cvx")).exec(sql, values);
    };
    const QString mapFolderRow = QStringLiteral(" WHERE rowid = (SELECT MAX(rowid) FROM SystemInfo)");
    const QString restart = QStringLiteral("You will need to restart Corvanta II now.");
    FrmNetwork& network = window();
    // Only the personnel option and the table name are changed in this first round.
    QTest::mouseClick(network.optLocalPer, Qt::LeftButton);
    typeInto(network.txtTable, QStringLiteral("Employees"));
    // The map folder changes after the window read it and before Save, while its box is left
    // alone.
    writeElsewhere(QStringLiteral("UPDATE SystemInfo SET NetworkPath = ?") + mapFolderRow, {otherMaps});
    dialogs.answerMsgBox(dialogs::vbOK, restart);
    // The restart notice is expected, so this save succeeds despite the change made elsewhere.
    QTest::mouseClick(network.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    QList<SettingsRow> rows = storedSettings(folder.file("Sysinfo.cvx"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].personelTable, QStringLiteral("Employees"));
    // optLocalPer clears the personnel flag, while the file name and database path, never touched,
    // keep their stored values.
    EXPECT_FALSE(rows[0].personel);
    EXPECT_EQ(rows[0].personelFile, QStringLiteral("/hr/staff.mdb"));
    EXPECT_EQ(rows[0].networkPath, share + "/KeySystem.cv2");
    EXPECT_EQ(rows[1].networkPath, otherMaps) << "the map folder stored elsewhere is not written back";

    // Both windows are unloaded so the next window() reads the rows as they now stand.
    forms::FormRegistry::instance().find(QStringLiteral("frmExit"))->unload();
    network.unload();
    FrmNetwork& again = window();
    // The window must be active for typing and focus checks to mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    ASSERT_EQ(again.txtMapPath->text(), otherMaps);
    // In this round the map folder is typed, and both it and the table name are then changed
    // elsewhere.
    typeInto(again.txtMapPath, maps);
    writeElsewhere(QStringLiteral("UPDATE SystemInfo SET NetworkPath = ?") + mapFolderRow, {share});
    writeElsewhere(QStringLiteral("UPDATE SystemInfo SET PersonelTable = 'Staff' WHERE rowid = (SELECT MIN(rowid) "
                                  "FROM SystemInfo)"),
                   {});
    // The typed map folder was changed elsewhere, so the save is refused with the network-setting
    // version of the changed-elsewhere message.
    dialogs.answerMsgBox(dialogs::vbOK, changedKeepingTypingText(RowKind::NetworkSetting));
    // The click takes the focus before it presses.
    again.cmdSave->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(again.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    rows = storedSettings(folder.file("Sysinfo.cvx"));
    // Nothing was stored. The changes made elsewhere stand, the typed box keeps the typing, the
    // untyped table box now shows Staff, and focus goes back to the typed box.
    EXPECT_EQ(rows[1].networkPath, share);
    EXPECT_EQ(rows[0].personelTable, QStringLiteral("Staff"));
    EXPECT_EQ(again.txtMapPath->text(), maps);
    EXPECT_EQ(again.txtTable->text(), QStringLiteral("Staff"));
    EXPECT_EQ(QApplication::focusWidget(), again.txtMapPath);

    // The second save with the same typing succeeds and stores the map folder over the change,
    // leaving Staff as it is.
    dialogs.answerMsgBox(dialogs::vbOK, restart);
    QTest::mouseClick(again.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    rows = storedSettings(folder.file("Sysinfo.cvx"));
    EXPECT_EQ(rows[1].networkPath, maps);
    EXPECT_EQ(rows[0].personelTable, QStringLiteral("Staff"));
}

// An empty map box is not stored as empty. The current in-memory map folder is written in its
// place.
TEST_F(NetworkTest, SaveWithAnEmptyMapBoxStoresTheCurrentMapFolder)
{
    // Set before the window shows, so this is the folder the empty box falls back to.
    ps().mapFolder = share;
    FrmNetwork& network = window();
    network.txtMapPath->clear();
    dialogs.answerMsgBox(dialogs::vbOK, "You will need to restart Corvanta II now.");
    QTest::mouseClick(network.cmdSave, Qt::LeftButton);
    EXPECT_EQ(storedSettings(folder.file("Sysinfo.cvx")).last().networkPath, share);
    // The first row keeps the fixture's local database path because nothing else was chosen.
    EXPECT_EQ(storedSettings(folder.file("Sysinfo.cvx")).first().networkPath, folder.file("KeySystem.cv2"));
}

// The map window takes the stored folder at once, so a folder that is not there, or a file in its place, is refused
// with its name, and the typing stays for the operator to mend.
TEST_F(NetworkTest, SaveRefusesAMapFolderThatDoesNotExistOrIsAFile)
{
    const QList<SettingsRow> before = storedSettings(folder.file("Sysinfo.cvx"));
    const QString mapFolderBefore = ps().mapFolder;
    const struct
    {
        QString typed;
        QString refusal;
    } cases[] = {
        {folder.root() + "/no such maps", " cannot be used as the map folder: there is no such folder. Choose a folder "
                                          "that exists (Browse... can make a new one).\nNothing has been stored."},
        {folder.file("MapSystem.pvx"), " cannot be used as the map folder: it is a file, not a folder. Choose a "
                                       "folder (Browse... can make a new one).\nNothing has been stored."},
    };
    // One window for both cases, since a refusal leaves it open with the typing.
    FrmNetwork& network = window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        network.txtMapPath->setText(c.typed);
        // The exact refusal text is expected, and pending() below proves it was shown.
        dialogs.answerMsgBox(dialogs::vbOK, c.typed + c.refusal);
        QTest::mouseClick(network.cmdSave, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(network.txtMapPath->text(), c.typed);
        EXPECT_TRUE(network.isVisible());
        EXPECT_FALSE(isLoaded("frmExit"));
        // Neither the in-memory folder nor the stored last row moved.
        EXPECT_EQ(ps().mapFolder, mapFolderBefore);
        EXPECT_EQ(storedSettings(folder.file("Sysinfo.cvx")).last().networkPath, before.last().networkPath);
    }
}

// A refused file is only looked at: a foreign database keeps every byte, its journal mode included.
TEST_F(NetworkTest, SaveRefusesAFileThatIsNoKeySystemDatabaseAndLeavesItUntouched)
{
    // A folder for the prepared files, whose listing is compared before and after each save.
    TempFolder files;
    // The delivered key-system database without the field the logon reads.
    const QString withoutPasswords = files.filePath("NoPasswords.cv2");
    ASSERT_TRUE(QFile::copy(share + "/KeySystem.cv2", withoutPasswords));
    // Dropping the column leaves the file a valid database with its tables, so only the field
    // check can refuse it.
    ASSERT_TRUE(fixture::write(*db::Database::open(withoutPasswords), "ALTER TABLE ProgramUsers DROP COLUMN Password"));
    const struct
    {
        QString path;
        QString named; // what the refusal names
    } cases[] = {
        {folder.root() + "/missing.cv2", "was not found"},
        {files.writeFile("notes.cv2", "not a database, only some words that fill the file up"), "is not a database"},
        {share + "/MapSystem.pvx", "its table KeySystem is missing"},
        {files.createDatabase("foreign.cv2", {"PRAGMA journal_mode=WAL", "CREATE TABLE Notes (Text)"}),
         "its table KeySystem is missing"},
        {withoutPasswords, "its table ProgramUsers lacks the field Password"},
    };
    const QList<SettingsRow> before = storedSettings(folder.file("Sysinfo.cvx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QFile file(c.path);
        // A missing file reads as empty bytes, and its content is not compared below.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        // Taken before the save, so any file the check creates next to the candidate shows as a
        // difference.
        const QStringList filesBefore = QDir(files.path()).entryList(QDir::Files);
        FrmNetwork& network = window();
        // The map box is given a valid folder so the refusal can only come from the key-system
        // path.
        QTest::mouseClick(network.optNetwork, Qt::LeftButton);
        network.txtNetPath->setText(c.path);
        network.txtMapPath->setText(share);
        dialogs.answerMsgBox(dialogs::vbOK);
        QTest::mouseClick(network.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().startsWith(c.path + " cannot be used as the key-system database"))
            << dialogs.messages().last().toStdString();
        EXPECT_TRUE(dialogs.messages().last().contains(c.named)) << dialogs.messages().last().toStdString();
        EXPECT_FALSE(isLoaded("frmExit"));
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), bytes) << "the file is as it was";
        }
        EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), filesBefore) << "no journal or log is left beside it";
    }
    const QList<SettingsRow> after = storedSettings(folder.file("Sysinfo.cvx"));
    EXPECT_EQ(after.first().networkPath, before.first().networkPath);
    EXPECT_EQ(after.last().networkPath, before.last().networkPath);
    // Every save was refused, so the share never became the in-memory map folder.
    EXPECT_NE(ps().mapFolder, share);
}

TEST_F(NetworkTest, FolderWindowMakesOneNewFolderAndHandsItBack)
{
    // A new folder becomes the program's current folder; the next test must not start in it.
    struct KeepCurrentFolder
    {
        QString path = QDir::currentPath();
        ~KeepCurrentFolder() { QDir::setCurrent(path); }
    } keepCurrentFolder;
    FrmNetwork& network = window();
    // The second browse button opens frmDrive and hides the settings window until the folder
    // window ends.
    QTest::mouseClick(network.cmdBrowse[1], Qt::LeftButton);
    ASSERT_TRUE(isLoaded("frmDrive"));
    EXPECT_FALSE(network.isVisible());
    FrmDrive& drive = frmDrive();
    // Starting in the share keeps the new folders inside the temporary tree.
    drive.setFolder(share);

    const struct
    {
        QString name;
        QString message;
    } refused[] = {
        {"../escape", "cannot be a folder name"}, {"a/b", "cannot be a folder name"}, {"..", "cannot be a folder name"},
        {".", "cannot be a folder name"},         {"", "cannot be a folder name"},    {"Maps", "could not be made"},
    };
    ASSERT_TRUE(QDir(share).mkdir("Maps")); // the last refused name exists already
    for (const auto& r : refused) {
        // Each New click takes one name answer, and for these names one OK for the refusal box.
        dialogs.answerInput(r.name).answerMsgBox(dialogs::vbOK);
        QTest::mouseClick(drive.cmdNew, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().contains(r.message)) << r.name.toStdString();
        EXPECT_EQ(drive.folder(), share);
    }
    // The escaping name made nothing one level up.
    EXPECT_FALSE(QDir(folder.root() + "/escape").exists());

    // A null answer stands for a cancelled name box.
    dialogs.answerInput(std::nullopt);
    QTest::mouseClick(drive.cmdNew, Qt::LeftButton);
    EXPECT_EQ(drive.folder(), share) << "a cancelled name makes nothing";

    dialogs.answerInput(QString("Floors"));
    QTest::mouseClick(drive.cmdNew, Qt::LeftButton);
    EXPECT_TRUE(QDir(share + "/Floors").exists());
    EXPECT_EQ(drive.folder(), share + "/Floors");
    EXPECT_EQ(dialogs.shown().last().text, "Type the New Folder Name");
    EXPECT_EQ(dialogs.shown().last().title, "Create New Folder");

    // OK unloads the folder window, shows the settings window again and hands the chosen folder to
    // the map box.
    QTest::mouseClick(drive.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(isLoaded("frmDrive"));
    EXPECT_TRUE(network.isVisible());
    EXPECT_EQ(network.txtMapPath->text(), share + "/Floors");
}

TEST_F(NetworkTest, TheFolderWindowOpensShowingTheCurrentFolder)
{
    struct KeepCurrentFolder
    {
        QString path = QDir::currentPath();
        ~KeepCurrentFolder() { QDir::setCurrent(path); }
    } keepCurrentFolder;
    // Far down a long list of folders, where the tree shows it only when it goes there.
    QTemporaryDir base;
    // Names f00 to f39 are zero-padded so they sort before zz, putting the current folder at the
    // bottom of a long list.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QString current = base.filePath(QStringLiteral("zz/Maps"));
    ASSERT_TRUE(QDir().mkpath(current));
    // The folder window opens on the program's current folder, set here.
    ASSERT_TRUE(QDir::setCurrent(current));

    QTest::mouseClick(window().cmdBrowse[1], Qt::LeftButton);
    FrmDrive& drive = frmDrive();
    // The window reports the folder with links resolved, so the expected value is canonical too.
    EXPECT_EQ(drive.folder(), QDir(current).canonicalPath());
    // The folders are read and sorted in the background; once the 41 beside it are in their places, sorted
    // above it, it must be in view.
    const auto* model = static_cast<const QFileSystemModel*>(drive.Dir1->model());
    // True once all 41 entries (f00 to f39 and zz) are loaded, zz is sorted to row 40, and the
    // selected row has a visible rectangle inside the viewport.
    const auto sortedInView = [&] {
        const QRect shown = drive.Dir1->visualRect(drive.Dir1->currentIndex());
        return model->rowCount(model->index(base.path())) == 41 && model->index(base.filePath("zz")).row() == 40 &&
               !shown.isEmpty() && drive.Dir1->viewport()->rect().contains(shown);
    };
    // Loading and sorting finish asynchronously, so the check is polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor(sortedInView, 5000));
    drive.close();
}

TEST_F(NetworkTest, ClosingTheFolderWindowLeavesTheMapBox)
{
    // Closing the folder window without OK must hand back nothing.
    FrmNetwork& network = window();
    const QString before = network.txtMapPath->text();
    QTest::mouseClick(network.cmdBrowse[1], Qt::LeftButton);
    frmDrive().setFolder(share);
    frmDrive().close();
    EXPECT_TRUE(network.isVisible());
    EXPECT_EQ(network.txtMapPath->text(), before);
}

// With the settings database still open, a start-up failure shows its message and then offers the
// network window instead of ending.
TEST_F(NetworkTest, StartUpFailureOffersTheNetworkSettingsThenEnds)
{
    dialogs.answerMsgBox(dialogs::vbOK);
    nav().startUpFailed("The database /gone/KeySystem.cv2 was not found.");
    EXPECT_TRUE(dialogs.messages().first().startsWith("The database /gone/KeySystem.cv2 was not found."));
    ASSERT_TRUE(isLoaded("frmNetwork"));
    EXPECT_TRUE(frmNetwork().isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());

    // Exit from this window ends the run.
    QTest::mouseClick(frmNetwork().cmdExit, Qt::LeftButton);
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded()) << "there is no main window to go back to";
}

// Without the settings database the message gets an ending sentence and the network window is
// never loaded.
TEST_F(NetworkTest, StartUpFailureWithoutTheSettingsDatabaseEnds)
{
    ps().settingsDb.reset();
    ps().rsSystemInfo.close();
    dialogs.answerMsgBox(dialogs::vbOK);
    nav().startUpFailed("The database /x/Sysinfo.cvx cannot be opened.");
    EXPECT_EQ(dialogs.messages().first(),
              "The database /x/Sysinfo.cvx cannot be opened.\n\nCorvanta II cannot start and will end now.");
    EXPECT_FALSE(isLoaded("frmNetwork"));
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
}

} // namespace
