// The program started beside another installation that is a real process: one killed half-way through a
// write, one holding the key-system database locked.
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmLogon.h"
#include "shell/FrmStart.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A key-system database with a company (so start-up goes on to the logon) and two departments.
class InterruptedWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
        fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO CompanyInfo (CompanyName) VALUES ('Acme')"));
        for (const char* department : {"SALES", "YARD"})
            fixture::write(*ps().keyDb,
                           QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES (?, 1)"),
                           {QString::fromLatin1(department)});
        resetProgramState();
        keyFile = folder.file(QStringLiteral("KeySystem.cv2"));
    }

    void TearDown() override
    {
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
    }

    // Starts the other installation and waits until it says it is where the test wants it.
    void startOther(const char* mode, const char* ready)
    {
        other.start(QStringLiteral(CORVANTA_INTERRUPTED_WRITE), {keyFile, QString::fromLatin1(mode)});
        ASSERT_TRUE(other.waitForStarted());
        while (!other.canReadLine())
            ASSERT_TRUE(other.waitForReadyRead(60000)) << other.readAllStandardError().toStdString();
        ASSERT_EQ(other.readLine().trimmed(), QByteArray(ready));
    }

    QString departments() const
    {
        return ps().keyDb->scalar(QStringLiteral("SELECT group_concat(Department, ',') FROM Department"))->toString();
    }

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    QString keyFile;
    QProcess other;
};

TEST_F(InterruptedWriteTest, AWriteKilledHalfWayIsUndoneAtTheNextStartAndTheLogonComes)
{
    startOther("write", "writing");
    other.kill(); // SIGKILL: no handler runs, the journal stays
    ASSERT_TRUE(other.waitForFinished());
    ASSERT_TRUE(QFile::exists(keyFile + QStringLiteral("-journal")));

    frmStart();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(frmLogon().isVisible());
    ASSERT_TRUE(ps().keyDb);
    EXPECT_EQ(departments(), QStringLiteral("SALES,YARD"));
    EXPECT_FALSE(ps().keyDb->hasTable(QStringLiteral("Filler")));
    EXPECT_FALSE(QFile::exists(keyFile + QStringLiteral("-journal")));
}

TEST_F(InterruptedWriteTest, AStartWhileAnotherInstallationHoldsTheLockSaysSo)
{
    startOther("lock", "locked");
    dialogs.answerMsgBox(dialogs::vbOK);
    frmStart();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString said = dialogs.messages().first();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The database file '%1' is locked by another installation that is "
                                               "writing to it. Try again in a moment (database is locked).")
                                    .arg(keyFile)))
        << said.toStdString();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmLogon")));
}

} // namespace
