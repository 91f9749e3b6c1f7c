/*
 * Drives the first-run notice and the company-information window through simulated clicks, keys
 * and scripted dialog answers. Each test checks what reaches the CompanyInfo table of the
 * key-system database and the shared program state. Answers are queued in the order the boxes
 * should appear, and dialogs.pending() at 0 confirms every queued answer was used.
 * OtherInstallation opens a second connection to the same file, so writes and locks happen outside
 * the window's knowledge. The helpers are storeCompanyData, readCompanyData and keyPolicySlices.
 */
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/help/Help.h"
#include "shell/CompanyData.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmFirst.h"
#include "shell/FrmLogon.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

class CompanyTest : public WindowTest
{
protected:
    // Counts every row, whatever it holds; the tests use this to tell adding a row from editing
    // one.
    int companyRows() const { return ps().keyDb->scalar("SELECT COUNT(*) FROM CompanyInfo")->toInt(); }

    // Reading failures become test failures that carry the error text. The optional comes back as
    // read, so callers check it before use.
    static std::optional<CompanyData> storedCompany()
    {
        std::optional<CompanyData> stored;
        QString error;
        EXPECT_TRUE(readCompanyData(&stored, &error)) << error.toStdString();
        return stored;
    }
};

// Long policy text is split into four stored pieces. The expected lengths show pieces of at most
// 250 characters: 1000 gives four full pieces, 251 gives 250 and 1, and empty text gives four
// empty pieces.
TEST(CompanyData, PolicySlicesJoinBackToTheText)
{
    struct Case
    {
        int length;
        QList<int> sliceLengths;
    };
    for (const Case& c : {Case{1000, {250, 250, 250, 250}}, Case{251, {250, 1, 0, 0}}, Case{0, {0, 0, 0, 0}}}) {
        QString text;
        // A newline is placed at every fiftieth character, so the join must bring line breaks back
        // exactly, not only letters.
        for (int i = 0; i < c.length; ++i)
            text += i % 50 == 49 ? QChar('\n') : QChar('a' + i % 26);
        const QStringList slices = keyPolicySlices(text);
        ASSERT_EQ(slices.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(slices[i].size(), c.sliceLengths[i]);
        EXPECT_EQ(slices.join(QString()), text);
    }
}

// At a first start the company row is still to be stored: closing the window asks, and either way goes on to
// the logon.
TEST_F(CompanyTest, FirstRunClosedUntouchedAsksStoresBlanksOnYesAndGoesToTheLogon)
{
    // The form registry and the table are reset on each pass, so the No pass starts exactly like
    // the Yes pass.
    for (const int answer : {dialogs::vbYes, dialogs::vbNo}) {
        SCOPED_TRACE(answer);
        forms::FormRegistry::instance().reset();
        fixture::write(*ps().keyDb, "DELETE FROM CompanyInfo");
        ps().isFirstRun = true;
        // The notice asks twice: No on the first click keeps it, and Yes on the second moves on to
        // the company window.
        dialogs.answerMsgBox(dialogs::vbNo, "Did you read the Logon Information?")
            .answerMsgBox(dialogs::vbYes, "Did you read the Logon Information?");
        frmFirst().showForm();
        QTest::mouseClick(frmFirst().Command1, Qt::LeftButton);
        EXPECT_TRUE(frmFirst().isVisible()) << "No keeps the notice";
        QTest::mouseClick(frmFirst().Command1, Qt::LeftButton);
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmFirst"));
        ASSERT_TRUE(frmCompanyInfo().isVisible());
        EXPECT_EQ(dialogs.shown().last().title, "Read Logon Info");

        // Closing the window untouched still asks, because on a first run no company row exists
        // yet.
        dialogs.answerMsgBox(answer, "Save the changes typed in Your Company Info?");
        frmCompanyInfo().close();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(frmLogon().isVisible());
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCompanyInfo"));
        // No stores nothing and leaves the first-run flag set, so the next start asks again.
        if (answer == dialogs::vbNo) {
            EXPECT_EQ(companyRows(), 0);
            EXPECT_TRUE(ps().isFirstRun);
            continue;
        }
        EXPECT_EQ(companyRows(), 1);
        const auto stored = storedCompany();
        ASSERT_TRUE(stored);
        // Yes stores a single blank for the name and memo but empty policy and logo path. The
        // title therefore ends with the blank name after "for ", which gives two blanks.
        EXPECT_EQ(stored->name, " ");
        EXPECT_EQ(stored->memo, " ");
        EXPECT_EQ(stored->keyPolicy, "");
        EXPECT_EQ(stored->logoPath, "");
        EXPECT_EQ(ps().appTitle, "Corvanta II for  ");
        EXPECT_FALSE(ps().isFirstRun);
    }
}

// With two rows present, the window loads and saves only the first one; the second row is left
// alone and the count stays at 2.
TEST_F(CompanyTest, SaveEditsTheFirstRowAndRefreshesTheTitle)
{
    fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName, KeyPolicy1) VALUES ('Old', 'p')");
    fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName) VALUES ('Second')");
    ps().isFirstRun = false;
    frmCompanyInfo().showForm();
    EXPECT_EQ(frmCompanyInfo().txtCompanyName->text(), "Old");
    EXPECT_EQ(frmCompanyInfo().txtKeyPolicy->text(), "p");
    frmCompanyInfo().txtCompanyName->setText("New Co");
    // 251 characters fill the first policy slice and put the last "x" alone in the second, as the
    // checks on KeyPolicy2 and KeyPolicy3 show.
    frmCompanyInfo().txtKeyPolicy->setText(QString(251, 'x'));
    QTest::mouseClick(frmCompanyInfo().cmdSave, Qt::LeftButton);

    EXPECT_EQ(companyRows(), 2);
    EXPECT_EQ(ps().appTitle, "Corvanta II for New Co");
    // The program state keeps the whole policy text, not only the first slice.
    EXPECT_EQ(ps().keyPolicyText, QString(251, 'x'));
    EXPECT_EQ(ps().keyDb->scalar("SELECT KeyPolicy2 FROM CompanyInfo WHERE CompanyName = 'New Co'")->toString(), "x");
    EXPECT_EQ(ps().keyDb->scalar("SELECT KeyPolicy3 FROM CompanyInfo WHERE CompanyName = 'New Co'")->toString(), "");
}

// Three browse answers are queued: a readable bitmap, a cancel (empty path) and a file that cannot
// be decoded. OK answers the box the bad file brings up.
TEST_F(CompanyTest, BrowseCancelKeepsThePathAndANonPictureGivesAMessageNotACrash)
{
    const QString picture = folder.root() + "/logo.bmp";
    // The image format comes from the .bmp extension; the pixel contents do not matter here.
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    const QString notPicture = folder.root() + "/logo.jpg";
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text under a picture extension: the file exists, but the image cannot be decoded.
    file.write("not a picture");
    file.close();

    ps().isFirstRun = true;
    dialogs.answerOpenFile(picture)
        .answerOpenFile(QString())
        .answerOpenFile(notPicture)
        .answerMsgBox(dialogs::vbOK, "File Not Found");
    frmCompanyInfo().showForm();
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), picture);
    EXPECT_FALSE(frmCompanyInfo().imgLogo->pixmap().isNull());
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), picture) << "a cancelled dialog leaves the path";
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    // The undecodable path is still put in the box, while the shown picture is cleared.
    EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), notPicture);
    EXPECT_TRUE(frmCompanyInfo().imgLogo->pixmap().isNull());
    EXPECT_EQ(dialogs.shown().last().title, "File Error");
}

// A file that cannot be written (a full disk here; a read-only share or a newer file alike) keeps the window on
// Save; on the way out the operator may close it without storing, No to that keeping the window and the typing.
TEST_F(CompanyTest, FailedStoreShowsTheDatabaseErrorAndClosingOffersToLeaveWithoutStoring)
{
    // The trigger aborts every insert with a "disk full" error, which stands in for any write the
    // file refuses. Its text is expected to reach the error box.
    fixture::write(*ps().keyDb,
                   "CREATE TRIGGER refuse BEFORE INSERT ON CompanyInfo BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ps().isFirstRun = true;
    dialogs.answerMsgBox(dialogs::vbOK);
    FrmCompanyInfo& company = frmCompanyInfo();
    company.showForm();
    company.txtCompanyName->setText("Acme");
    QTest::mouseClick(company.cmdSave, Qt::LeftButton);
    // A failed save keeps the window open, so the typing is not lost.
    EXPECT_TRUE(company.isVisible());
    EXPECT_TRUE(dialogs.messages().value(0).contains("disk full")) << dialogs.messages().value(0).toStdString();

    const QString leaveUnstored = "The company information has not been stored. Close the window without storing it?";
    // No comes first, so the window must stay with the typed name. Yes then lets it close.
    for (const int answer : {dialogs::vbNo, dialogs::vbYes}) {
        SCOPED_TRACE(answer);
        // Each close asks to save, shows the store error, and only then asks whether to leave
        // without storing.
        dialogs.answerMsgBox(dialogs::vbYes, "Save the changes typed in Your Company Info?")
            .answerMsgBox(dialogs::vbOK)
            .answerMsgBox(answer, leaveUnstored);
        company.close();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(dialogs.shown().last().defaultButton, 1) << "No is the default";
        if (answer == dialogs::vbNo) {
            ASSERT_TRUE(company.isVisible());
            EXPECT_EQ(company.txtCompanyName->text(), "Acme");
        }
    }
    // After leaving unstored, nothing is in the table and the first-run flag is still set, yet the
    // logon still comes.
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCompanyInfo"));
    EXPECT_EQ(companyRows(), 0);
    EXPECT_TRUE(ps().isFirstRun);
    EXPECT_TRUE(frmLogon().isVisible());
}

// A path that does not exist, unlike one that cannot be decoded, brings no message. The box shows
// the new path while the earlier picture stays.
TEST_F(CompanyTest, BrowsingToAMissingFileKeepsThePictureAndShowsThePath)
{
    const QString picture = folder.root() + "/logo.bmp";
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    const QString missing = folder.root() + "/gone.bmp";
    ps().isFirstRun = true;
    dialogs.answerOpenFile(picture).answerOpenFile(missing);
    frmCompanyInfo().showForm();
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    // The picture is captured before the second browse so the two images can be compared.
    const QImage shown = frmCompanyInfo().imgLogo->pixmap().toImage();
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), missing);
    EXPECT_EQ(frmCompanyInfo().imgLogo->pixmap().toImage(), shown);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// On a first run, the Save button adds the row, clears the first-run flag and moves on to the
// logon.
TEST_F(CompanyTest, FirstRunSavedByTheButtonAddsOneRowThatLaterStoresEdit)
{
    ps().isFirstRun = true;
    frmCompanyInfo().showForm();
    frmCompanyInfo().txtCompanyName->setText("Acme");
    QTest::mouseClick(frmCompanyInfo().cmdSave, Qt::LeftButton);
    EXPECT_EQ(companyRows(), 1);
    EXPECT_FALSE(ps().isFirstRun);
    EXPECT_TRUE(frmLogon().isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCompanyInfo"));

    // Reopening loads the stored row. Saving an emptied name through the close question edits that
    // row rather than adding one, and the title ends with an empty name.
    frmCompanyInfo().showForm();
    EXPECT_EQ(frmCompanyInfo().txtCompanyName->text(), "Acme");
    frmCompanyInfo().txtCompanyName->setText("");
    dialogs.answerMsgBox(dialogs::vbYes, "Save the changes typed in Your Company Info?");
    frmCompanyInfo().close();
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(ps().appTitle, "Corvanta II for ");
}

// The helper struct turns ending-on-last-window on for this test only; its destructor turns it off
// again so later tests keep running.
TEST_F(CompanyTest, ClosingTheFirstRunNoticeEndsTheRunWithNothingStored)
{
    // As in the program: the run ends when no window is left.
    struct EndWhenNoWindow
    {
        EndWhenNoWindow() { forms::FormRegistry::instance().setEndWhenNoWindow(true); }
        ~EndWhenNoWindow() { forms::FormRegistry::instance().setEndWhenNoWindow(false); }
    } endWhenNoWindow;
    ps().isFirstRun = true;
    frmFirst().showForm();
    frmFirst().close();
    // Pending events are processed so the end that follows the close has happened before it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
    EXPECT_EQ(companyRows(), 0);
}

// The notice must end with the help page's path in the platform's separators. It must not contain
// a hard-wired drive, and it must describe the Help button rather than an index.
TEST_F(CompanyTest, TheFirstRunNoticeNamesTheHelpPageThatF1Opens)
{
    const QString notice = frmFirst().Label1->text();
    const QString page = Help::pageFile();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_TRUE(notice.endsWith(QStringLiteral("The Manual opens with the F1 function key and can be found at ") +
                                QDir::toNativeSeparators(page)))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("C:\\")));
    // A Help button opens the help window at its window's topic; there is no index to choose from.
    EXPECT_TRUE(notice.contains(QStringLiteral("Clicking on a Help Button opens the Help window")));
    EXPECT_FALSE(notice.contains(QStringLiteral("Help Index")));
    // The notice is unloaded again, since the test read it without closing it.
    frmFirst().unload();
}

// Uses real key events, so the window must be active to receive focus before any typing.
TEST_F(CompanyTest, TypedLinesAreStoredAsTypedAndTabLeavesTheKeyPolicy)
{
    ps().isFirstRun = true;
    FrmCompanyInfo& company = frmCompanyInfo();
    company.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&company));
    // Each line box starts with a blank; entered by a click or by Tab, what is typed replaces it.
    QTest::mouseClick(company.txtCompanyName, Qt::LeftButton, {}, QPoint(company.txtCompanyName->width() - 4, 5));
    QCoreApplication::processEvents();
    QTest::keyClicks(company.txtCompanyName, QStringLiteral("Acme Locks"));
    // Tab from the name box must land in the address box, which is the tab order the checks rely
    // on.
    QTest::keyClick(company.txtCompanyName, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), company.txtCompanyAddress);
    QTest::keyClicks(company.txtCompanyAddress, QStringLiteral("1 Main St"));

    company.txtKeyPolicy->setFocus();
    QTest::keyClicks(company.txtKeyPolicy, QStringLiteral("Keys stay keys."));
    // In the policy box, Tab must leave the box rather than be typed into the text; the text stays
    // exactly as typed.
    QTest::keyClick(company.txtKeyPolicy, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), company.txtKeyPolicy);
    EXPECT_EQ(company.txtKeyPolicy->text(), QStringLiteral("Keys stay keys."));

    QTest::mouseClick(company.cmdSave, Qt::LeftButton);
    const auto stored = storedCompany();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Acme Locks"));
    EXPECT_EQ(stored->address, QStringLiteral("1 Main St"));
    EXPECT_EQ(ps().appTitle, QStringLiteral("Corvanta II for Acme Locks"));
}

// Two installations edit the company data, or both start without any on one shared folder: the later save
// stores nothing over what the first stored and says so; the boxes not typed in show the data as they are now and
// the typing stays, which the next save stores over them.
TEST_F(CompanyTest, ASaveOverAnotherInstallationsCompanyDataStoresNothingAndKeepsTheTypingOverThem)
{
    // Covers a row that both installations edit, and a first run on both sides where the other
    // installation inserts the row first.
    struct Case
    {
        const char* what;
        bool isFirstRun;
        QString otherInstallationWrites;
    };
    const std::vector<Case> cases{
        {"both edit the stored row", false, "UPDATE CompanyInfo SET CompanySlogan = 'Open all night'"},
        {"both start without company data", true,
         "INSERT INTO CompanyInfo (CompanyName, CompanySlogan) VALUES ('Acme', 'Open all night')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::FormRegistry::instance().reset();
        fixture::write(*ps().keyDb, "DELETE FROM CompanyInfo");
        if (!c.isFirstRun)
            fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName, CompanySlogan) VALUES ('Acme', ' ')");
        ps().isFirstRun = c.isFirstRun;
        ps().isCompanyInfoFromMain = false;
        FrmCompanyInfo& company = frmCompanyInfo();
        company.showForm();
        company.txtCompanyName->setText("Acme Locks");
        // The other installation writes after the window has read its data but before Save, which
        // is the conflict the save must notice.
        OtherInstallation(folder.file("KeySystem.cv2")).exec(c.otherInstallationWrites);

        dialogs.answerMsgBox(dialogs::vbOK, "This company information was changed after it was shown here. Nothing "
                                            "has been stored. The boxes you did not type in now show the company "
                                            "information as it is stored; what you typed is still there, to be "
                                            "saved over the change or left.");
        // The first save stores nothing. The other installation's values stay in the table and
        // appear in the untouched slogan box, while the typed name stays in its box.
        QTest::mouseClick(company.cmdSave, Qt::LeftButton);
        EXPECT_EQ(companyRows(), 1);
        // value_or lets a failed read show up as failed comparisons instead of an exception.
        CompanyData stored = storedCompany().value_or(CompanyData{});
        EXPECT_EQ(stored.name, "Acme");
        EXPECT_EQ(stored.slogan, "Open all night");
        ASSERT_TRUE(company.isVisible());
        EXPECT_EQ(company.txtCompanySlogan->text(), "Open all night");
        EXPECT_EQ(company.txtCompanyName->text(), "Acme Locks");

        // The second save has no conflict left. It stores the typed name over the other
        // installation's row, keeps their slogan, adds no row, shows no box and closes the window.
        QTest::mouseClick(company.cmdSave, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(companyRows(), 1);
        stored = storedCompany().value_or(CompanyData{});
        EXPECT_EQ(stored.name, "Acme Locks");
        EXPECT_EQ(stored.slogan, "Open all night");
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCompanyInfo"));
    }
}

// The window opened while another installation's long save holds the file would show empty boxes, which
// its close box then stores over the company data: it says why and closes instead.
TEST_F(CompanyTest, CompanyDataThatCannotBeReadAreNotStoredOverWithEmptyBoxes)
{
    // The other connection holds an exclusive lock while the window opens, so the company data
    // cannot be read.
    fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName) VALUES ('Acme')");
    ps().isFirstRun = false;
    OtherInstallation other(folder.file("KeySystem.cv2"));
    waitBrieflyForLocks(*ps().keyDb);
    other.holdExclusiveLock();
    dialogs.answerMsgBox(dialogs::vbOK);
    frmCompanyInfo().showForm();
    // The lock is released before the checks, so storedCompany can read the file.
    other.release();
    // Instead of showing empty boxes that a close could store, the window says why and unloads;
    // the stored name is unchanged.
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCompanyInfo"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("Another installation"))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(storedCompany().value_or(CompanyData{}).name, "Acme");
}

TEST_F(CompanyTest, WithoutTheKeySystemDatabaseNothingIsReadOrStoredAndTheReasonIsSaid)
{
    // Moving out of a std::optional leaves it engaged with a moved-from value, so the reset is
    // needed for the helpers to see no database.
    std::optional<db::Database> kept = std::move(ps().keyDb);
    ps().keyDb.reset();
    std::optional<CompanyData> read;
    QString readError;
    QString storeError;
    const bool wasRead = readCompanyData(&read, &readError);
    const bool wasStored = storeCompanyData(CompanyData{}, std::nullopt, &storeError);
    // The database is put back before the checks, because companyRows needs it.
    ps().keyDb = std::move(kept);
    EXPECT_FALSE(wasRead);
    EXPECT_FALSE(read);
    EXPECT_FALSE(wasStored);
    for (const QString& error : {readError, storeError})
        EXPECT_EQ(error, "The key-system database is not open.");
    EXPECT_EQ(companyRows(), 0);
}

// The start of a PNG that declares the given size and holds no picture data.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // Converts to big-endian byte order and copies the four bytes, as PNG stores its lengths and
    // sizes.
    const auto bigEndian = [](quint32 value) {
        value = qToBigEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&value), 4);
    };
    // The chunk type followed by its 13 data bytes: 4 for the width, 4 for the height and the 5
    // fixed bytes.
    const QByteArray chunk = "IHDR" + bigEndian(width) + bigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // The bit-by-bit loop computes the chunk CRC over the type and data as the PNG format checks
    // it, starting from all ones and inverted when appended.
    quint32 crc = 0xffffffff;
    for (const char byte : chunk) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    // The PNG signature, the data length 13, the chunk and its CRC. No picture data follows, so a
    // reader sees a valid header and then fails.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + chunk + bigEndian(~crc);
}

// A stored logo that exists but is no picture the window can show is named as such, not as a missing file.
TEST_F(CompanyTest, AStoredLogoThatCannotBeReadIsSaidToBeNoPicture)
{
    // One file is not a picture at all; the other declares 20000 by 20000 pixels. Both exist but
    // cannot be shown.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"random bytes", QByteArray("\x13\x7f\x02 not a picture at all \xee\x91")},
                 {"20000 x 20000", pngHeader(20000, 20000)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString logo = folder.root() + "/logo.png";
        QFile file(logo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        fixture::write(*ps().keyDb, "DELETE FROM CompanyInfo");
        fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName, CompanyLogo) VALUES ('Acme', ?)", {logo});
        ps().isFirstRun = false;
        // The count taken before opening lets the test demand exactly one new box.
        const qsizetype shownBefore = dialogs.shown().size();
        dialogs.answerMsgBox(dialogs::vbOK);
        frmCompanyInfo().showForm();
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(
            QStringLiteral("The logo file %1 cannot be read as a picture: ").arg(logo)))
            << dialogs.shown().last().text.toStdString();
        EXPECT_EQ(dialogs.shown().last().title, "File Error");
        EXPECT_TRUE(frmCompanyInfo().imgLogo->pixmap().isNull());
        // The path stays in the box although no picture is shown.
        EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), logo);
        // The window is unloaded on each pass so the next showForm reads the newly stored logo.
        frmCompanyInfo().unload();
    }
}

} // namespace
