// The company data another installation saves reaches this one without a restart: the main window's title when the
// window comes back, and every printout when it prints, its heading and the key receipt's policy, as read from the
// PDF file the operator saves.
#include "WindowsFixture.h"

#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "keyusers/FrmKeyUsers.h"
#include "lists/FrmPrintHardware.h"
#include "mainwindow/FrmMain.h"
#include "platform/printer/PrintSetup.h"
#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"
#include "support/ComingBack.h"
#include "support/OtherInstallation.h"
#include "support/PdfFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CompanyDataElsewhere : public LeavingTest
{
protected:
    void SetUp() override
    {
        LeavingTest::SetUp();
        // As start-up holds them, read from the file.
        ASSERT_TRUE(holdCompanyTexts(nullptr));
        ps().permRunReports = true;
        printer::setChosenPrinter({});
        m_previous = printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>());
        OtherInstallation(ps().keyDbPath)
            .exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'Acme Two', KeyPolicy1 = 'Sign twice for ', "
                                 "KeyPolicy2 = 'each key'"));
    }
    void TearDown() override
    {
        if (m_previous)
            printer::thePrinter().setBackend(std::move(m_previous));
        LeavingTest::TearDown();
    }

    // What the printout the click starts holds, saved as a PDF file.
    QString printedToAFile(const QString& name, const std::function<void()>& print)
    {
        const QString path = m_dir.filePath(name);
        dialogs::PrintChoice toFile;
        toFile.outputFile = path;
        dialogs.answerPrint(toFile);
        print();
        return pdf::text(path).simplified();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<printer::PrinterBackend> m_previous;
};

TEST_F(CompanyDataElsewhere, TheTitleFollowsWhenTheWindowComesBackAndEveryPrintoutCarriesWhatIsStored)
{
    comeBackAfter(frmMain(), Way::FromAnotherProgram, [] {});
    EXPECT_EQ(frmMain().windowTitle(), QStringLiteral("Corvanta II for Acme Two"));

    FrmKeyUsers& users = frmKeyUsers();
    users.showForm();
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Would you like to print BLANK key receipts?"));
    const QString receipt = printedToAFile(QStringLiteral("receipt.pdf"),
                                           [&users] { QTest::mouseClick(users.cmdPrintKeySignature, Qt::LeftButton); });
    EXPECT_TRUE(receipt.contains(QStringLiteral("Corvanta II for Acme Two"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Sign twice for each key"))) << receipt.toStdString();

    // Changed again while the window stays open: the next printout reads it.
    OtherInstallation(ps().keyDbPath).exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'Acme Three'"));
    FrmPrintHardware& hardware = frmPrintHardware();
    hardware.showForm();
    QTest::mouseClick(hardware.picker->cmdAddAll, Qt::LeftButton);
    const QString totals = printedToAFile(QStringLiteral("totals.pdf"),
                                          [&hardware] { QTest::mouseClick(hardware.cmdPrint, Qt::LeftButton); });
    EXPECT_TRUE(totals.contains(QStringLiteral("Corvanta II for Acme Three"))) << totals.toStdString();
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Acme")).isEmpty());
}

} // namespace
