/*
 * Tests the key-system chooser and the openKeySystem routine behind it. Each test adds rows to the
 * key-system database through the fixture, shows the chooser through the navigation object, and
 * acts on it with clicks or keys. It then checks program state: the current system and map-file
 * numbers, the map database, and whether the registry ended the run. A parameterised suite runs
 * one scenario through each way of opening a system. Other tests call openKeySystem directly to
 * check map-file numbering and where the map database is found.
 */
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmOpenFile.h"
#include "shell/OpenSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool chooserLoaded()
{
    return forms::FormRegistry::instance().isLoaded(QStringLiteral("frmOpenFile"));
}

// Returns the captions in row order, so a test can compare the whole list at once.
QStringList listed(const FrmOpenFile& chooser)
{
    QStringList names;
    for (int row = 0; row < chooser.lstSystemFiles->count(); ++row)
        names.append(chooser.lstSystemFiles->item(row)->text());
    return names;
}

// A program folder with its databases open and a user who may create systems.
class OpenFileTest : public WindowTest
{
protected:
    // The create permission is granted by default; the test that needs it off clears it before
    // showing the chooser.
    void SetUp() override
    {
        WindowTest::SetUp();
        ps().permCreateSystem = true;
        ps().appTitle = QStringLiteral("Corvanta II for Test");
    }
    const db::Database& keyDb() const { return *ps().keyDb; }
    // The navigation call fills and shows the chooser, and frmOpenFile() then returns that form.
    FrmOpenFile& showChooser()
    {
        nav().showKeySystemChooser();
        return frmOpenFile();
    }
};

// name becomes the suffix of the generated test name; open acts on the row already selected.
struct OpenWay
{
    const char* name;
    std::function<void(FrmOpenFile&)> open;
};

class OpenWays : public OpenFileTest, public ::testing::WithParamInterface<OpenWay>
{
};

// Two systems share a name, so the chooser must open by system number and not by caption or name.
TEST_P(OpenWays, OpensTheSelectedDuplicateByItsNumber)
{
    fixture::addKeySystem(keyDb(), 4, "Plant");
    fixture::addKeySystem(keyDb(), 9, "Plant");
    fixture::addKeySystem(keyDb(), 5, "Office");
    FrmOpenFile& chooser = showChooser();
    // The two of one name are told apart by their numbers.
    ASSERT_EQ(listed(chooser), (QStringList{"Plant  (System 4)", "Plant  (System 9)", "Office"}));
    EXPECT_EQ(chooser.lstSystemFiles->currentRow(), 0) << "the first entry starts selected";
    // Showing the chooser sets the current page to 1.
    EXPECT_EQ(ps().currentPage, 1);

    chooser.lstSystemFiles->setCurrentRow(1);
    GetParam().open(chooser);

    EXPECT_EQ(ps().currentSystemID, 9) << "the second Plant, not the first of that name";
    // Here the map-file number equals the opened system's number, 9, kept as a string.
    EXPECT_EQ(ps().currentMapFileID, "9");
    EXPECT_TRUE(ps().mapDb.has_value());
    EXPECT_FALSE(chooserLoaded());
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded()) << "opening a system goes on with the main window";
}

// Each OpenWay runs the scenario once, named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Chooser, OpenWays,
    ::testing::Values(OpenWay{"OpenButton", [](FrmOpenFile& c) { QTest::mouseClick(c.cmdOpen, Qt::LeftButton); }},
                      OpenWay{"DoubleClick",
                              [](FrmOpenFile& c) {
                                  // Lays out the rows now, so the item rectangle is valid before
                                  // the window has painted.
                                  c.lstSystemFiles->doItemsLayout();
                                  const QRect cell = c.lstSystemFiles->visualItemRect(c.lstSystemFiles->item(1));
                                  // The view takes a double click only on the row the press went to.
                                  QTest::mouseClick(c.lstSystemFiles->viewport(), Qt::LeftButton, {}, cell.center());
                                  QTest::mouseDClick(c.lstSystemFiles->viewport(), Qt::LeftButton, {}, cell.center());
                              }},
                      OpenWay{"EnterInList",
                              [](FrmOpenFile& c) { QTest::keyClick(c.lstSystemFiles, Qt::Key_Return); }}),
    [](const ::testing::TestParamInfo<OpenWay>& info) { return std::string(info.param.name); });

// A stored map-file number of 0 falls back to the system's own number, 7. A nonzero one, 3, is
// used as stored.
TEST_F(OpenFileTest, MapFileNumberIsTheStoredOneOrTheSystemsOwn)
{
    const struct
    {
        double mapFileID;
        QString expected;
    } cases[] = {{0, "7"}, {3, "3"}};
    for (const auto& c : cases) {
        // The table is cleared each pass so system 7 is the only row.
        fixture::write(keyDb(), "DELETE FROM KeySystem");
        fixture::addKeySystem(keyDb(), 7, "Plant", QString(), c.mapFileID);
        EXPECT_EQ(openKeySystem({7, "Plant"}), OpenSystemResult::Opened);
        EXPECT_EQ(ps().currentMapFileID, c.expected) << c.mapFileID;
    }
}

// An empty setting uses the program folder. A folder, with or without a trailing slash, uses its
// MapSystem.pvx. A path to a .pvx file is used directly. The upper-case .PVX file and a missing
// folder both fall back to the program folder's MapSystem.pvx.
TEST_F(OpenFileTest, MapDatabaseComesFromTheMapFolderSetting)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    const QString share = folder.root() + "/share";
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_TRUE(QFile::copy(folder.file("MapSystem.pvx"), share + "/MapSystem.pvx"));
    ASSERT_TRUE(QFile::copy(folder.file("MapSystem.pvx"), share + "/floors.pvx"));
    ASSERT_TRUE(QFile::copy(folder.file("MapSystem.pvx"), share + "/upper.PVX"));
    // The copies in the share let each case show which file was opened by its path alone.
    const struct
    {
        QString setting;
        QString opened;
    } cases[] = {
        {"", folder.file("MapSystem.pvx")},
        {share, share + "/MapSystem.pvx"},
        {share + "/", share + "/MapSystem.pvx"},
        {share + "/floors.pvx", share + "/floors.pvx"},
        {share + "/upper.PVX", folder.file("MapSystem.pvx")},
        {folder.root() + "/nowhere", folder.file("MapSystem.pvx")},
    };
    for (const auto& c : cases) {
        ps().mapFolder = c.setting;
        ASSERT_EQ(openKeySystem({1, "Plant"}), OpenSystemResult::Opened) << c.setting.toStdString();
        EXPECT_EQ(ps().mapDbPath, c.opened) << c.setting.toStdString();
        EXPECT_EQ(ps().mapDb->path(), c.opened) << c.setting.toStdString();
    }
}

TEST_F(OpenFileTest, SystemWhoseMapsCannotOpenNeverKeepsThePreviousMapDatabase)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    fixture::addKeySystem(keyDb(), 2, "Office");
    ASSERT_EQ(openKeySystem({1, "Plant"}), OpenSystemResult::Opened);
    ASSERT_TRUE(ps().mapDb.has_value());

    // A missing map folder together with the removed program-folder file leaves no map database to
    // open.
    ps().mapFolder = folder.root() + "/nowhere";
    ASSERT_TRUE(QFile::remove(folder.file("MapSystem.pvx")));
    QString problem;
    // The system still opens, and the problem names the path tried under the configured folder.
    EXPECT_EQ(openKeySystem({2, "Office"}, &problem), OpenSystemResult::OpenedWithoutMaps);
    EXPECT_TRUE(problem.contains(folder.root() + "/nowhere/MapSystem.pvx")) << problem.toStdString();
    EXPECT_EQ(ps().currentSystemID, 2) << "the system opens without its maps";
    EXPECT_EQ(ps().currentMapFileID, "2");
    EXPECT_FALSE(ps().mapDb.has_value()) << "the map database of system 1 must not stay in force";
}

TEST_F(OpenFileTest, SystemDeletedElsewhereIsReportedAndTheListRefreshed)
{
    fixture::addKeySystem(keyDb(), 4, "Plant");
    fixture::addKeySystem(keyDb(), 9, "Office");
    FrmOpenFile& chooser = showChooser();
    chooser.lstSystemFiles->setCurrentRow(1);
    // The row is deleted after selection, between showing and clicking, as another installation
    // would.
    fixture::write(keyDb(), "DELETE FROM KeySystem WHERE SystemID = 9"); // another installation

    dialogs.answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(chooser.cmdOpen, Qt::LeftButton);

    // The message quotes the selected name, and the list is read again without it.
    EXPECT_TRUE(dialogs.messages().value(0).contains("'Office' is no longer"));
    ASSERT_TRUE(chooserLoaded()) << "the chooser stays, never an empty screen";
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(listed(chooser), QStringList{"Plant"});
    EXPECT_EQ(ps().currentSystemID, 0);
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
}

// Key systems that cannot be read are said with the file they are read from; the chooser reads them again or
// the run ends, and never stands empty with nothing to choose.
TEST_F(OpenFileTest, SystemsThatCannotBeReadAreRetriedOrEndTheRunNeverAnEmptyChooser)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    // Renaming the column makes the chooser's read fail while the table itself still exists.
    fixture::write(keyDb(), "ALTER TABLE KeySystem RENAME COLUMN SystemName TO SystemNameAway");
    const QString said =
        QStringLiteral("The key systems cannot be read from the key-system database '%1': ").arg(ps().keyDbPath);
    // The action restores the column when the next box is shown, so the Retry answered there reads
    // successfully.
    dialogs
        .duringNext(
            [this] { fixture::write(keyDb(), "ALTER TABLE KeySystem RENAME COLUMN SystemNameAway TO SystemName"); })
        .answerMsgBox(dialogs::vbRetry);
    FrmOpenFile& chooser = showChooser();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(said)) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::vbRetryCancel);
    EXPECT_EQ(listed(chooser), QStringList{"Plant"});
    EXPECT_TRUE(chooser.isVisible());
    // Leaving the chooser lets the navigation call below show it afresh.
    chooser.leave();

    fixture::write(keyDb(), "ALTER TABLE KeySystem RENAME COLUMN SystemName TO SystemNameAway");
    // With the column gone again, Cancel ends the run instead of showing an empty chooser.
    dialogs.answerMsgBox(dialogs::vbCancel);
    nav().showKeySystemChooser();
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
    EXPECT_FALSE(chooserLoaded());
}

TEST_F(OpenFileTest, ClosingWithoutAChoiceEndsTheProgramButNewDoesNot)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    showChooser().close();
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());

    // Clears the ended state so the second half starts a run anew.
    forms::FormRegistry::instance().reset();
    FrmOpenFile& chooser = showChooser();
    // New leaves the chooser for creating a system, so the run goes on.
    QTest::mouseClick(chooser.cmdNew, Qt::LeftButton);
    EXPECT_FALSE(chooserLoaded());
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
}

TEST_F(OpenFileTest, WithoutCreateSystemNewAndDeleteAreGreyedAndOpenWorks)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    ps().permCreateSystem = false;
    FrmOpenFile& chooser = showChooser();
    EXPECT_FALSE(chooser.cmdNew->isEnabled());
    EXPECT_FALSE(chooser.cmdDelete->isEnabled());
    // A direct call is refused too, and the row count proves nothing was deleted.
    chooser.DeleteKeySystem(); // refused silently, no box
    EXPECT_EQ(fixture::countRows(keyDb(), "KeySystem", 1), 1);
    QTest::mouseClick(chooser.cmdOpen, Qt::LeftButton);
    EXPECT_EQ(ps().currentSystemID, 1);
}

TEST_F(OpenFileTest, EscapeDoesNothingAndActivationSelectsCellZero)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    // A nonzero position shows that showing the chooser resets it to 0.
    ps().currentPosition = 42;
    FrmOpenFile& chooser = showChooser();
    EXPECT_EQ(ps().currentPosition, 0);
    // Escape neither closes the chooser nor opens a system.
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_TRUE(chooserLoaded());
    EXPECT_EQ(ps().currentSystemID, 0);
}

TEST_F(OpenFileTest, EnterPressesTheFocusedButtonSoOnlyOpenOpens)
{
    fixture::addKeySystem(keyDb(), 1, "Plant");
    FrmOpenFile& chooser = showChooser();
    chooser.lstSystemFiles->setCurrentRow(0);
    chooser.cmdDelete->setFocus();
    // Return on the focused Delete button asks for confirmation, and No leaves the system and the
    // chooser as they were.
    dialogs.answerMsgBox(dialogs::vbNo,
                         QStringLiteral("Are You sure you want to delete the 'Plant' Master Key System?"));
    QTest::keyClick(chooser.cmdDelete, Qt::Key_Return);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(chooserLoaded());
    EXPECT_EQ(ps().currentSystemID, 0);

    chooser.cmdOpen->setFocus();
    // Return on the focused Open button opens the selected system.
    QTest::keyClick(chooser.cmdOpen, Qt::Key_Return);
    EXPECT_EQ(ps().currentSystemID, 1);
    EXPECT_FALSE(chooserLoaded());
}

TEST_F(OpenFileTest, AfterLogonTheChooserOnlyWhenASystemExists)
{
    // With no system yet, the chooser is skipped and the run goes on.
    nav().showAfterLogon();
    EXPECT_FALSE(chooserLoaded()) << "no system: the create window instead";
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());

    fixture::addKeySystem(keyDb(), 1, "Plant");
    nav().showAfterLogon();
    ASSERT_TRUE(chooserLoaded());
    EXPECT_TRUE(frmOpenFile().isVisible());
    EXPECT_EQ(listed(frmOpenFile()), QStringList{"Plant"});
    // After logon the list recordset stays open after the chooser is built.
    EXPECT_TRUE(ps().rsKeySystemList.isOpen()) << "kept for the map-files window";
}

TEST(KeySystemCaptions, SystemsOfOneNameShowTheirNumberAndAddress)
{
    // Only names that occur more than once get the number, with the address after a comma. The
    // blank address of system 9 is left out, and the two spaces before the bracket are part of the
    // caption.
    const QList<KeySystemEntry> systems{{4, "Plant", "1 Main St"}, {5, "Office", "2 Side St"}, {9, "Plant", " "}};
    EXPECT_EQ(keySystemCaptions(systems), (QStringList{"Plant  (System 4, 1 Main St)", "Office", "Plant  (System 9)"}));
}

} // namespace
