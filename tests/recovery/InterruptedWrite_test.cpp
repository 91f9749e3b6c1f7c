// The program started beside another installation that is a real process: one killed half-way through a
// write, one holding the key-system database locked.
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmLogon.h"
#include "shell/FrmStart.h"
#include "support/OtherInstallation.h"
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
        ps().keyDb->exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName) VALUES ('Acme')"));
        for (const char* department : {"SALES", "YARD"})
            ps().keyDb->exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES (?, 1)"),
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

    // Starts the other installation on the file and waits until it says it is where the test wants it.
    void startOther(const char* mode, const char* ready, const QString& file, const QStringList& extra = {})
    {
        other.start(QStringLiteral(CORVANTA_INTERRUPTED_WRITE), QStringList{file, QString::fromLatin1(mode)} + extra);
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

// A write killed half-way, in the key-system database or in the map database, is undone by the next start
// before anything reads the file.
TEST_F(InterruptedWriteTest, AWriteKilledHalfWayIsUndoneAtTheNextStartAndTheLogonComes)
{
    const QString mapFile = folder.file(QStringLiteral("MapSystem.pvx"));
    {
        OtherInstallation maps(mapFile);
        maps.exec(QStringLiteral("INSERT INTO Map (MapName, SystemNumber) VALUES ('Hall', 1), ('Yard', 1)"));
    }
    const struct
    {
        const char* what;
        QString file;
        QString change; // empty: the helper's own
        QString read;
        QString before;
    } cases[] = {
        {"key-system database", keyFile, QString(),
         QStringLiteral("SELECT group_concat(Department, ',') FROM Department"), QStringLiteral("SALES,YARD")},
        {"map database", mapFile, QStringLiteral("UPDATE Map SET MapName = 'INTERRUPTED'"),
         QStringLiteral("SELECT group_concat(MapName, ',') FROM Map"), QStringLiteral("Hall,Yard")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOther("write", "writing", c.file, c.change.isEmpty() ? QStringList() : QStringList{c.change});
        other.kill(); // SIGKILL: no handler runs, the journal stays
        ASSERT_TRUE(other.waitForFinished());
        ASSERT_TRUE(QFile::exists(c.file + QStringLiteral("-journal")));

        resetProgramState();
        frmStart();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(frmLogon().isVisible());
        EXPECT_FALSE(QFile::exists(c.file + QStringLiteral("-journal")));
        const OtherInstallation after(c.file);
        EXPECT_EQ(after.database().scalar(c.read)->toString(), c.before);
        EXPECT_FALSE(after.database().hasTable(QStringLiteral("Filler")));
        frmLogon().hideForm();
    }
}

TEST_F(InterruptedWriteTest, AStartWhileAnotherInstallationHoldsTheLockSaysSo)
{
    startOther("lock", "locked", keyFile);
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
