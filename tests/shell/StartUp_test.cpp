/*
 * Tests program start-up: opening the settings, key-system and map databases through
 * ProgramFolder::openDatabases, and the start window frmStart choosing between the first-run
 * notice, the logon and the network settings. Most tests make a fresh ProgramFolder and shape the
 * SystemInfo table of Sysinfo.cvx with prepareSettings before start-up reads it. They then check
 * program state through ps(), the forms FormRegistry holds, the files on disk and the dialogs
 * ScriptedDialogs answered. Where a first opening only makes good files to spoil,
 * resetProgramState separates it from the opening under test. Separate connections
 * (OtherInstallation, or a raw sqlite3 handle on a thread) play another installation writing to
 * the same files.
 */
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmFirst.h"
#include "shell/FrmLogon.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmStart.h"
#include "shell/OpenDatabases.h"
#include "support/AccessFiles.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/WrittenSettings.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// Rows of SystemInfo as the settings database holds them now.
QStringList systemInfoPaths(const QString& settingsFile)
{
    // Opens the file anew rather than reading through ps(), so the rows come back as the file
    // holds them, in the order the recordset walks them; callers compare this list with row one
    // first.
    auto database = db::Database::open(settingsFile);
    db::Recordset rs;
    rs.openTable(*database, "SystemInfo");
    QStringList paths;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        paths << rs.text("NetworkPath");
    return paths;
}

// Makes the delivered files, then lets the test shape SystemInfo before start-up reads it.
void prepareSettings(const ProgramFolder& folder, const std::function<void(db::Database&)>& shape)
{
    QString error;
    // An ASSERT in a void helper returns from the helper only: the failure is recorded, but the
    // calling test goes on to its own checks.
    ASSERT_TRUE(DeliveredFiles::makeMissingDeliveredFiles(folder.path(), &error)) << error.toStdString();
    auto settings = db::Database::open(folder.file("Sysinfo.cvx"), &error);
    ASSERT_TRUE(settings) << error.toStdString();
    // Runs before any openDatabases or frmStart call, so whatever rows the test writes here are
    // what start-up finds in SystemInfo.
    shape(*settings);
}

// Nothing exists yet: start-up makes the key-system and map files and writes two SystemInfo rows,
// row one naming the key-system file and row two the program folder.
TEST(StartUp, FirstStartMakesTheDeliveredFilesAndBothSettingsRows)
{
    ProgramFolder folder;
    QString failure;
    ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();

    EXPECT_TRUE(QFile::exists(folder.file("KeySystem.cv2")));
    EXPECT_TRUE(QFile::exists(folder.file("MapSystem.pvx")));
    EXPECT_EQ(systemInfoPaths(folder.file("Sysinfo.cvx")), (QStringList{folder.file("KeySystem.cv2"), folder.path()}));
    EXPECT_EQ(ps().keyDbPath, folder.file("KeySystem.cv2"));
    EXPECT_EQ(ps().mapFolder, folder.file("MapSystem.pvx")) << "local mode names the map database itself";
    EXPECT_TRUE(ps().keyDb.has_value());
    // No personnel file is configured, so the look-up stays closed.
    EXPECT_FALSE(ps().isPersonnelDbOpen);
}

// A single existing row with Networked 0 is kept as written, and only the second row is added
// after it.
TEST(StartUp, OnlyRowOneGetsRowTwoWithTheProgramFolder)
{
    ProgramFolder folder;
    prepareSettings(folder, [&](db::Database& settings) {
        fixture::write(settings, "INSERT INTO SystemInfo (NetworkPath, Networked) VALUES (?, 0)",
                       {"/elsewhere/KeySystem.cv2"});
    });
    ASSERT_TRUE(folder.openDatabases());
    EXPECT_EQ(systemInfoPaths(folder.file("Sysinfo.cvx")), (QStringList{"/elsewhere/KeySystem.cv2", folder.path()}));
    // Row one's path is ignored while Networked is 0; the key-system file in the program folder is
    // opened instead.
    EXPECT_EQ(ps().keyDbPath, folder.file("KeySystem.cv2")) << "not networked: the program folder's database";
}

// Two installations started at the same moment on one empty settings file: the other has added its two rows and
// not yet committed them when this one finds the table empty. The rows are counted again inside the write that
// adds them, which waits for the other's, so this one adds none. The other installation is a connection of its
// own on a thread of its own, as another program would be.
TEST(StartUp, TwoFirstStartsAtOnceAddTheSettingsRowsOnce)
{
    ProgramFolder folder;
    prepareSettings(folder, [](db::Database&) {});
    // sqlite3_open_v2 takes a path in the local 8-bit encoding, which QFile::encodeName gives.
    const QByteArray settingsPath = QFile::encodeName(folder.file("Sysinfo.cvx"));
    // The same two rows a first start writes, so a duplicate by this installation would show as
    // four rows.
    const QByteArray rows = QStringLiteral("INSERT INTO SystemInfo (NetworkPath) VALUES ('%1'); "
                                           "INSERT INTO SystemInfo (NetworkPath) VALUES ('%2');")
                                .arg(folder.file("KeySystem.cv2"), folder.path())
                                .toUtf8();
    std::promise<void> added;
    std::thread other([&] {
        sqlite3* settings = nullptr;
        // Opened read-write only, so a missing file fails rather than making a new empty one.
        sqlite3_open_v2(settingsPath.constData(), &settings, SQLITE_OPEN_READWRITE, nullptr);
        const bool written =
            sqlite3_exec(settings, ("BEGIN IMMEDIATE; " + rows).constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // Set whether or not the write succeeded, so the main thread never waits forever.
        added.set_value();
        // Well within the wait of this installation's write for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // COMMIT only follows a successful BEGIN and insert; otherwise closing the handle ends the
        // connection with nothing committed.
        if (written)
            sqlite3_exec(settings, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(settings);
    });
    // Start-up begins only once the other's rows are in but uncommitted, which is the moment this
    // test is about.
    added.get_future().wait();
    QString failure;
    const bool opened = folder.openDatabases(&failure);
    // Joined before the ASSERT, since an early return would destroy a joinable std::thread, which
    // calls std::terminate.
    other.join();
    ASSERT_TRUE(opened) << failure.toStdString();
    // Exactly two rows: the other installation's, and none from this one.
    EXPECT_EQ(systemInfoPaths(folder.file("Sysinfo.cvx")), (QStringList{folder.file("KeySystem.cv2"), folder.path()}));
}

TEST(StartUp, NetworkedOpensTheConfiguredDatabaseAndMapFolder)
{
    ProgramFolder folder;
    const QString shared = folder.root() + "/share";
    QString error;
    // The shared folder gets its own delivered files, so the networked key-system file there
    // exists and opens.
    ASSERT_TRUE(DeliveredFiles::makeMissingDeliveredFiles(shared, &error));
    prepareSettings(folder, [&](db::Database& settings) {
        fixture::write(settings, "INSERT INTO SystemInfo (NetworkPath, Networked) VALUES (?, 1)",
                       {shared + "/KeySystem.cv2"});
        // Row two names the shared folder, which start-up takes as the map folder in networked
        // mode.
        fixture::write(settings, "INSERT INTO SystemInfo (NetworkPath) VALUES (?)", {shared});
    });
    ASSERT_TRUE(folder.openDatabases(&error)) << error.toStdString();
    EXPECT_EQ(ps().keyDbPath, shared + "/KeySystem.cv2");
    EXPECT_EQ(ps().mapFolder, shared);
}

TEST(StartUp, UnusableKeySystemDatabaseNamesFileAndReasonAndMakesNothing)
{
    ProgramFolder folder;
    const QString missing = folder.root() + "/share/KeySystem.cv2";
    const QString notOurs = folder.root() + "/notours.cv2";
    {
        // A text file long enough to be read as a file, but not a database.
        QFile file(notOurs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a database at all, just some text that is long enough");
    }
    struct Case
    {
        QString path;
        QString reasonPart;
    };
    // Three ways a networked path can fail: a file that is not there, a file that is not a
    // database, and no path at all.
    for (const Case& c : {Case{missing, "not found"}, Case{notOurs, "not"}, Case{"", "no file"}}) {
        // The same folder serves all three cases, so program state from the case before is cleared
        // first.
        resetProgramState();
        prepareSettings(folder, [&](db::Database& settings) {
            // Every earlier row goes, leaving one networked row naming the case's path.
            fixture::write(settings, "DELETE FROM SystemInfo");
            fixture::write(settings, "INSERT INTO SystemInfo (NetworkPath, Networked) VALUES (?, 1)", {c.path});
        });
        QString failure;
        EXPECT_FALSE(folder.openDatabases(&failure)) << c.path.toStdString();
        EXPECT_TRUE(failure.contains(c.path)) << failure.toStdString();
        EXPECT_TRUE(failure.contains(c.reasonPart, Qt::CaseInsensitive)) << failure.toStdString();
    }
    // Checked after all cases: refusing a networked path never leaves a file behind at it.
    EXPECT_FALSE(QFile::exists(missing)) << "a networked path never gets a new empty database";
}

// A key-system database without a table or a field the program reads is refused with its name, rather
// than failing later (without Password every logon would fail with no reason given).
TEST(StartUp, KeySystemDatabaseWithoutOneOfOurTablesOrFieldsIsRefused)
{
    const struct
    {
        const char* change;
        const char* named;
    } cases[] = {{"DROP TABLE Manufacturer", "its table Manufacturer is missing"},
                 {"ALTER TABLE ProgramUsers DROP COLUMN Password", "its table ProgramUsers lacks the field Password"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ProgramFolder folder;
        // The first opening makes a good key-system file; the case then spoils it through the
        // program's own connection.
        ASSERT_TRUE(folder.openDatabases());
        ASSERT_TRUE(fixture::write(*ps().keyDb, c.change));
        // Clears program state so the second opening reads the spoiled file from scratch.
        resetProgramState();
        QString failure;
        EXPECT_FALSE(folder.openDatabases(&failure));
        EXPECT_TRUE(failure.contains(c.named)) << failure.toStdString();
        EXPECT_TRUE(failure.contains("KeySystem.cv2")) << failure.toStdString();
    }
}

// A table page that reads back as zeros (a failing disk, a copy cut short) passes a look at the names of the
// tables and their fields. Start-up reads the pages of the tables it and the chooser read, in each of its files, so
// that the failure names the file and the way out before the logon, rather than a bare "damaged" after it followed
// by an empty chooser or no settings.
TEST(StartUp, ADamagedTableOfAStartUpFileIsFoundAndTheFileNamed)
{
    const struct
    {
        const char* file;
        const char* table;
    } cases[] = {{"KeySystem.cv2", "KeySystem"},
                 {"KeySystem.cv2", "ProgramUsers"},
                 {"Sysinfo.cvx", "SystemInfo"},
                 {"MapSystem.pvx", "Map"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ProgramFolder folder;
        ASSERT_TRUE(folder.openDatabases());
        const QString path = folder.file(c.file);
        resetProgramState();
        qint64 pageSize = 0;
        qint64 page = 0;
        {
            // Reads the page size and the table's root page through a separate connection, closed
            // at the end of the block before the raw write.
            const OtherInstallation file(path);
            pageSize = file.database().scalar("PRAGMA page_size")->toLongLong();
            page = file.database()
                       .scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {QString::fromLatin1(c.table)})
                       ->toLongLong();
        }
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so page n starts at byte (n - 1) * pageSize; for
            // example root page 3 of 4096-byte pages starts at byte 8192.
            ASSERT_TRUE(file.seek((page - 1) * pageSize));
            // Zeroes only the table's root page, leaving the schema on page 1 intact, so the table
            // names and fields still read back.
            ASSERT_EQ(file.write(QByteArray(int(pageSize), '\0')), pageSize);
        }
        QString failure;
        EXPECT_FALSE(folder.openDatabases(&failure));
        EXPECT_TRUE(failure.startsWith(QStringLiteral("The database file '%1' is damaged and cannot be used (its "
                                                      "table %2: ")
                                           .arg(path, c.table)))
            << failure.toStdString();
        EXPECT_TRUE(failure.endsWith("Put back the last backup copy of that file.")) << failure.toStdString();
        // The refusal leaves no key-system connection in program state.
        EXPECT_FALSE(ps().keyDb.has_value()) << "nothing reads the files after start-up refused one";
    }
}

// A file a newer installation stamped is refused before its fields are looked at, and left as it lies.
TEST(StartUp, AKeySystemDatabaseOfANewerInstallationIsRefusedUntouched)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.openDatabases());
    {
        const OtherInstallation newer(folder.file("KeySystem.cv2"));
        // Stamps a schema version above the one this build knows.
        newer.exec("PRAGMA user_version = 9");
        // Without Password, a field check would refuse the file too; the exact message below shows
        // the version check comes first.
        newer.exec("ALTER TABLE ProgramUsers DROP COLUMN Password");
    }
    resetProgramState();
    // Closes every connection so the bytes read next are the file as it lies, with nothing
    // pending.
    db::closeAllDatabases();
    QFile file(folder.file("KeySystem.cv2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QString failure;
    EXPECT_FALSE(folder.openDatabases(&failure));
    EXPECT_EQ(failure, QStringLiteral("The database %1 was made by a newer version of Corvanta II (its schema version "
                                      "is 9; this installation knows versions up to %2). Update this installation to "
                                      "use it; the file was left as it is.")
                           .arg(folder.file("KeySystem.cv2"))
                           .arg(DeliveredFiles::keySystemSchema().version()));
    resetProgramState();
    // Closed again after the refused opening, so the comparison sees exactly what start-up left on
    // disk.
    db::closeAllDatabases();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte the same: the refused file was not brought up to date or changed in any way.
    EXPECT_EQ(file.readAll(), before);
}

// A table without the columns the look-up reads (nwind's own Employees) could fill nothing in: it is reported as
// one that cannot be opened.
TEST(StartUp, PersonnelDatabaseOpensOrIsReportedOnce)
{
    // The Access files are not always present; without them this test is skipped.
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    const QString nwind = accessTestFile("nwind.mdb");
    const TempFolder files;
    const QString personnel = accessFileWithLookupColumns(files.path());
    struct Case
    {
        QString file;
        QString table;
        bool personnel;
        bool opens;
    };
    // Only the first case opens: nwind's Employees lacks the look-up columns, NoSuchTable is
    // absent, /nowhere.mdb does not exist, and the last case has the look-up switched off.
    for (const Case& c : {Case{personnel, "Employees", true, true}, Case{nwind, "Employees", true, false},
                          Case{nwind, "NoSuchTable", true, false}, Case{"/nowhere.mdb", "Employees", true, false},
                          Case{"/nowhere.mdb", "x", false, false}}) {
        ProgramFolder folder;
        prepareSettings(folder, [&](db::Database& settings) {
            fixture::write(settings,
                           "INSERT INTO SystemInfo (NetworkPath, PersonelFile, PersonelTable, personel) "
                           "VALUES ('', ?, ?, ?)",
                           {c.file, c.table, c.personnel});
        });
        ScriptedDialogs dialogs;
        // A message box is expected only when the look-up is switched on and fails; its scripted
        // answer names the text it expects.
        if (c.personnel && !c.opens)
            dialogs.answerMsgBox(dialogs::vbOK, "External Employee Records Are Not Currently Available");
        // A failing personnel look-up never stops start-up: openDatabases still succeeds.
        ASSERT_TRUE(folder.openDatabases());
        EXPECT_EQ(ps().isPersonnelDbOpen, c.opens) << c.table.toStdString();
        if (c.personnel && !c.opens) {
            EXPECT_EQ(dialogs.shown().value(0).title, "External Lookup");
        }
    }
}

TEST(StartWindow, WithoutCompanyDataTheFirstRunNoticeFollowsTheSplash)
{
    ProgramFolder folder;
    // Runs the whole start-up; the start window is unloaded again by the time it returns.
    frmStart();
    EXPECT_TRUE(ps().isFirstRun);
    EXPECT_TRUE(frmFirst().isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmStart"));
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmLogon"));
    // With no company row there is no company name to build a title from.
    EXPECT_TRUE(ps().appTitle.isEmpty());
}

TEST(StartWindow, TheSplashCaptionIsBlankNotTheProgramsName)
{
    ProgramFolder folder;
    class CaptionWatch : public QObject
    {
    public:
        QStringList captions;

    protected:
        // Sees every event of the application; it collects each new caption of frmStart and
        // returns false so that no event is held back.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::WindowTitleChange && watched->objectName() == QLatin1String("frmStart"))
                captions << static_cast<QWidget*>(watched)->windowTitle();
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    frmStart();
    qApp->removeEventFilter(&watch);
    // At least one caption change must have happened for the last one to mean anything.
    ASSERT_FALSE(watch.captions.isEmpty());
    // An empty caption would show the program's name in its place.
    EXPECT_EQ(watch.captions.last(), QStringLiteral(" "));
}

TEST(StartWindow, StoredCompanyDataGiveTheTitleAndTheLogon)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.openDatabases());
    // KeyPolicy2 is left out and the others carry trailing spaces, to show how the policy text is
    // joined.
    fixture::write(*ps().keyDb,
                   "INSERT INTO CompanyInfo (CompanyName, KeyPolicy1, KeyPolicy3, KeyPolicy4, CompanyLogo) "
                   "VALUES ('Acme', 'one ', 'three ', 'four', NULL)");
    // The row is written through the first opening's connection; state is cleared so frmStart
    // reads it afresh.
    resetProgramState();

    frmStart();
    EXPECT_FALSE(ps().isFirstRun);
    EXPECT_EQ(ps().appTitle, "Corvanta II for Acme");
    EXPECT_EQ(ps().keyPolicyText, "one three four") << "a policy slice without value adds nothing";
    // A NULL CompanyLogo gives an empty logo path.
    EXPECT_EQ(ps().companyLogoPath, "");
    EXPECT_TRUE(frmLogon().isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmFirst"));
}

TEST(StartWindow, UnusableKeySystemDatabaseSaysWhyThenOffersTheNetworkSettings)
{
    ProgramFolder folder;
    const QString missing = folder.root() + "/share/KeySystem.cv2";
    prepareSettings(folder, [&](db::Database& settings) {
        fixture::write(settings, "INSERT INTO SystemInfo (NetworkPath, Networked) VALUES (?, 1)", {missing});
    });
    ScriptedDialogs dialogs;
    // One OK answer for the one message expected.
    dialogs.answerMsgBox(dialogs::vbOK);
    frmStart();

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(missing)) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(dialogs.messages().first().contains("not found")) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(frmNetwork().isVisible());
    // The program has not ended: the network settings are offered so the path can be put right.
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmStart"));
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmLogon"));
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmFirst"));
    // Start-up made no file at the missing networked path.
    EXPECT_FALSE(QFile::exists(missing));
}

// A first start that cannot make a delivered file says which and why, and ends.
TEST(StartWindow, AFirstStartThatCannotMakeItsFilesSaysWhatFailed)
{
    const struct
    {
        const char* what;
        std::function<void(const ProgramFolder&)> spoil;
        QString named;
        QByteArray settings;
    } cases[] = {
        {"blank map",
         [](const ProgramFolder& folder) {
             // A picture whose place leads into a folder that does not exist.
             ASSERT_TRUE(QDir().mkpath(folder.path()));
             // A link whose target lies in a folder that does not exist, so making
             // SmallBlankMap.bmp there fails.
             ASSERT_TRUE(QFile::link(folder.root() + "/gone/SmallBlankMap.bmp", folder.file("SmallBlankMap.bmp")));
         },
         "SmallBlankMap.bmp cannot be made", ""},
        {"empty administrator password", [](const ProgramFolder&) {}, "The administrator's password (adminPassword in",
         "[General]\nadminPassword=\n"},
        {"short administrator password", [](const ProgramFolder&) {}, "The administrator's password (adminPassword in",
         "[General]\nadminPassword=abc\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        // For the map case the bytes are empty, so only the password cases write a settings file.
        const WrittenSettings settings(c.settings);
        c.spoil(folder);
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbOK);
        frmStart();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(c.named)) << dialogs.messages().first().toStdString();
        // The message names the failing file or setting itself, not the settings database.
        EXPECT_FALSE(dialogs.messages().first().contains("settings database"))
            << dialogs.messages().first().toStdString();
        // After the one message start-up ends rather than going on.
        EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
    }
}

TEST(StartWindow, PersonnelFailureIsReportedBeforeTheSplashIsShown)
{
    ProgramFolder folder;
    prepareSettings(folder, [&](db::Database& settings) {
        fixture::write(settings, "INSERT INTO SystemInfo (NetworkPath, PersonelFile, PersonelTable, personel) "
                                 "VALUES ('', '/nowhere.mdb', 'Employees', 1)");
    });
    ScriptedDialogs dialogs;
    // Starts true so that, if the message never comes, the check below fails.
    bool startWindowShown = true;
    dialogs
        .duringNext([&] {
            const forms::Form* start = forms::FormRegistry::instance().find("frmStart");
            startWindowShown = start && start->isVisible();
        })
        .answerMsgBox(dialogs::vbOK, "External Employee Records Are Not Currently Available");
    frmStart();
    EXPECT_FALSE(startWindowShown);
    // After the personnel message start-up goes on to the first-run notice, as there is no company
    // row.
    EXPECT_TRUE(frmFirst().isVisible()) << "start-up goes on without the personnel look-up";
    EXPECT_FALSE(ps().isPersonnelDbOpen);
}

// Another installation's long save holds the key-system database as start-up opens it, or takes it once start-up
// has opened it, so that the company row cannot be read, which is no first start. Either way the lock is named and
// opening or reading tried again, or the start given up; no second company row comes of it.
struct LockAnswer
{
    const char* name;
    // True when the other installation holds the lock before frmStart runs, false when it takes it
    // at the splash.
    bool atOpening;
    // The button scripted in answer to the lock message.
    int answer;
    // Whether the logon is expected to follow, rather than the program ending.
    bool goesOn;
};

class LockTakenDuringStartUp : public ::testing::TestWithParam<LockAnswer>
{
};

TEST_P(LockTakenDuringStartUp, IsNamedAndIsNoFirstStart)
{
    const LockAnswer& c = GetParam();
    const ShortLockWaits briefly;
    ProgramFolder folder;
    ASSERT_TRUE(folder.openDatabases());
    // A company row makes this no first start, so failing to read it must not lead to frmFirst.
    fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName) VALUES ('Acme')");
    resetProgramState();
    OtherInstallation other(folder.file("KeySystem.cv2"));
    if (c.atOpening)
        other.holdExclusiveLock();
    // The splash is shown once the databases are open: the lock comes then, unless it is there already.
    class LockAtSplash : public QObject
    {
    public:
        // Holds the other installation by reference; it must outlive the filter, which the test's
        // scope ensures.
        LockAtSplash(OtherInstallation& other, bool atOpening) : m_other(other), m_atOpening(atOpening) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Takes the lock once, at the first Show of frmStart, and only in the cases where it
            // was not held from the start.
            if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmStart") && !m_taken &&
                !m_atOpening) {
                m_taken = true;
                m_other.holdExclusiveLock();
            }
            return false;
        }

    private:
        OtherInstallation& m_other;
        bool m_atOpening;
        bool m_taken = false;
    } lockAtSplash(other, c.atOpening);
    qApp->installEventFilter(&lockAtSplash);
    ScriptedDialogs dialogs;
    // The lock is released while the message is up, so Retry finds the file free again.
    dialogs.duringNext([&] { other.release(); }).answerMsgBox(c.answer);
    frmStart();
    qApp->removeEventFilter(&lockAtSplash);

    // Exactly one message, whichever moment the lock came at.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(
        QStringLiteral("The database file '%1' is locked by another installation that is writing to it. Try "
                       "again in a moment")
            .arg(folder.file("KeySystem.cv2"))))
        << dialogs.shown().first().text.toStdString();
    EXPECT_EQ(dialogs.shown().first().buttons, dialogs::vbRetryCancel);
    // A locked file is never taken for an empty one, so the first-run notice never appears.
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmFirst"));
    EXPECT_EQ(forms::FormRegistry::instance().isLoaded("frmLogon"), c.goesOn);
    EXPECT_EQ(forms::FormRegistry::instance().hasEnded(), !c.goesOn);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmNetwork"));
    if (c.goesOn) {
        EXPECT_EQ(ps().appTitle, "Corvanta II for Acme");
    }
    // Counted through the other connection: start-up added no second company row in any case.
    EXPECT_EQ(other.database().scalar("SELECT COUNT(*) FROM CompanyInfo")->toInt(), 1);
}

// Each case is named by its name field, so test output shows which moment and answer failed.
INSTANTIATE_TEST_SUITE_P(StartWindow, LockTakenDuringStartUp,
                         ::testing::Values(LockAnswer{"AtOpeningTriedAgain", true, dialogs::vbRetry, true},
                                           LockAnswer{"AtOpeningGivenUp", true, dialogs::vbCancel, false},
                                           LockAnswer{"AfterOpeningTriedAgain", false, dialogs::vbRetry, true},
                                           LockAnswer{"AfterOpeningGivenUp", false, dialogs::vbCancel, false}),
                         [](const ::testing::TestParamInfo<LockAnswer>& info) { return info.param.name; });

} // namespace
