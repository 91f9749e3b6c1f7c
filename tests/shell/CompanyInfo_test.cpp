#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/help/Help.h"
#include "shell/CompanyData.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmFirst.h"
#include "shell/FrmLogon.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CompanyTest : public WindowTest
{
protected:
    int companyRows() const { return ps().keyDb->scalar("SELECT COUNT(*) FROM CompanyInfo")->toInt(); }
};

TEST(CompanyData, PolicySlicesJoinBackToTheText)
{
    struct Case
    {
        int length;
        QList<int> sliceLengths;
    };
    for (const Case& c : {Case{1000, {250, 250, 250, 250}}, Case{251, {250, 1, 0, 0}}, Case{0, {0, 0, 0, 0}}}) {
        QString text;
        for (int i = 0; i < c.length; ++i)
            text += i % 50 == 49 ? QChar('\n') : QChar('a' + i % 26);
        const QStringList slices = keyPolicySlices(text);
        ASSERT_EQ(slices.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(slices[i].size(), c.sliceLengths[i]);
        EXPECT_EQ(slices.join(QString()), text);
    }
}

TEST_F(CompanyTest, FirstRunClosedUntouchedStoresBlanksAndGoesToTheLogon)
{
    ps().isFirstRun = true;
    dialogs.answerMsgBox(dialogs::vbNo, "Did you read the Logon Information?")
        .answerMsgBox(dialogs::vbYes, "Did you read the Logon Information?");
    frmFirst().showForm();
    QTest::mouseClick(frmFirst().Command1, Qt::LeftButton);
    EXPECT_TRUE(frmFirst().isVisible()) << "No keeps the notice";
    QTest::mouseClick(frmFirst().Command1, Qt::LeftButton);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmFirst"));
    ASSERT_TRUE(frmCompanyInfo().isVisible());
    EXPECT_EQ(dialogs.shown().first().title, "Read Logon Info");

    frmCompanyInfo().close();
    EXPECT_EQ(companyRows(), 1);
    const auto stored = readCompanyData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, " ");
    EXPECT_EQ(stored->memo, " ");
    EXPECT_EQ(stored->keyPolicy, "");
    EXPECT_EQ(stored->logoPath, "");
    EXPECT_EQ(ps().appTitle, "Corvanta II for  ");
    EXPECT_FALSE(ps().isFirstRun);
    EXPECT_TRUE(frmLogon().isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCompanyInfo"));
}

TEST_F(CompanyTest, SaveEditsTheFirstRowAndRefreshesTheTitle)
{
    fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName, KeyPolicy1) VALUES ('Old', 'p')");
    fixture::write(*ps().keyDb, "INSERT INTO CompanyInfo (CompanyName) VALUES ('Second')");
    ps().isFirstRun = false;
    frmCompanyInfo().showForm();
    EXPECT_EQ(frmCompanyInfo().txtCompanyName->text(), "Old");
    EXPECT_EQ(frmCompanyInfo().txtKeyPolicy->text(), "p");
    frmCompanyInfo().txtCompanyName->setText("New Co");
    frmCompanyInfo().txtKeyPolicy->setText(QString(251, 'x'));
    QTest::mouseClick(frmCompanyInfo().cmdSave, Qt::LeftButton);

    EXPECT_EQ(companyRows(), 2);
    EXPECT_EQ(ps().appTitle, "Corvanta II for New Co");
    EXPECT_EQ(ps().keyPolicyText, QString(251, 'x'));
    EXPECT_EQ(ps().keyDb->scalar("SELECT KeyPolicy2 FROM CompanyInfo WHERE CompanyName = 'New Co'")->toString(), "x");
    EXPECT_EQ(ps().keyDb->scalar("SELECT KeyPolicy3 FROM CompanyInfo WHERE CompanyName = 'New Co'")->toString(), "");
}

TEST_F(CompanyTest, BrowseCancelKeepsThePathAndANonPictureGivesAMessageNotACrash)
{
    const QString picture = folder.root() + "/logo.bmp";
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    const QString notPicture = folder.root() + "/logo.jpg";
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
    EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), notPicture);
    EXPECT_TRUE(frmCompanyInfo().imgLogo->pixmap().isNull());
    EXPECT_EQ(dialogs.shown().last().title, "File Error");
}

TEST_F(CompanyTest, FailedStoreShowsTheDatabaseErrorAndKeepsTheWindow)
{
    fixture::write(*ps().keyDb,
                   "CREATE TRIGGER refuse BEFORE INSERT ON CompanyInfo BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ps().isFirstRun = true;
    dialogs.answerMsgBox(dialogs::vbOK).answerMsgBox(dialogs::vbOK);
    frmCompanyInfo().showForm();
    QTest::mouseClick(frmCompanyInfo().cmdSave, Qt::LeftButton);
    EXPECT_TRUE(frmCompanyInfo().isVisible());
    EXPECT_TRUE(dialogs.messages().value(0).contains("disk full")) << dialogs.messages().value(0).toStdString();
    frmCompanyInfo().close();
    EXPECT_TRUE(frmCompanyInfo().isVisible()) << "the close box cannot lose the data either";
    EXPECT_TRUE(ps().isFirstRun);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmLogon"));
}

TEST_F(CompanyTest, BrowsingToAMissingFileKeepsThePictureAndShowsThePath)
{
    const QString picture = folder.root() + "/logo.bmp";
    QImage(20, 10, QImage::Format_RGB32).save(picture);
    const QString missing = folder.root() + "/gone.bmp";
    ps().isFirstRun = true;
    dialogs.answerOpenFile(picture).answerOpenFile(missing);
    frmCompanyInfo().showForm();
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    const QImage shown = frmCompanyInfo().imgLogo->pixmap().toImage();
    QTest::mouseClick(frmCompanyInfo().cmdBrowse2, Qt::LeftButton);
    EXPECT_EQ(frmCompanyInfo().txtPicPath->text(), missing);
    EXPECT_EQ(frmCompanyInfo().imgLogo->pixmap().toImage(), shown);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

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

    frmCompanyInfo().showForm();
    EXPECT_EQ(frmCompanyInfo().txtCompanyName->text(), "Acme");
    frmCompanyInfo().txtCompanyName->setText("");
    frmCompanyInfo().close();
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(ps().appTitle, "Corvanta II for ");
}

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
    QCoreApplication::processEvents();
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
    EXPECT_EQ(companyRows(), 0);
}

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
    frmFirst().unload();
}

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
    QTest::keyClick(company.txtCompanyName, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), company.txtCompanyAddress);
    QTest::keyClicks(company.txtCompanyAddress, QStringLiteral("1 Main St"));

    company.txtKeyPolicy->setFocus();
    QTest::keyClicks(company.txtKeyPolicy, QStringLiteral("Keys stay keys."));
    QTest::keyClick(company.txtKeyPolicy, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), company.txtKeyPolicy);
    EXPECT_EQ(company.txtKeyPolicy->text(), QStringLiteral("Keys stay keys."));

    QTest::mouseClick(company.cmdSave, Qt::LeftButton);
    const auto stored = readCompanyData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Acme Locks"));
    EXPECT_EQ(stored->address, QStringLiteral("1 Main St"));
    EXPECT_EQ(ps().appTitle, QStringLiteral("Corvanta II for Acme Locks"));
}

} // namespace
