// Two installations on one key-system database: this program, whose chooser still lists a system, and
// another one (a second connection on the same file) that deletes that system and creates a new one.
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmOpenFile.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Vanished = QStringLiteral("The key system 'West Wing' is no longer in the key-system database; another "
                                        "installation may have deleted it. The list now shows the key systems there "
                                        "are.");

struct Sharing
{
    const char* name;
    bool counted;    // the database counts the numbers it gives, as every delivered one does
    int plantNumber; // the number the new system gets
};

class SharedKeySystems : public WindowTest, public ::testing::WithParamInterface<Sharing>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QString failure;
        ps().permCreateSystem = true;
        ps().appTitle = QStringLiteral("Corvanta II for Test");
        other = db::Database::open(folder.file("KeySystem.cv2"), &failure);
        ASSERT_TRUE(other) << failure.toStdString();
        // A key-system database made before the program counted the numbers it gives.
        if (!GetParam().counted) {
            ASSERT_TRUE(fixture::write(*other, "DROP TABLE KeySystemCounter"));
        }
        ASSERT_EQ(createElsewhere("North"), 1);
        ASSERT_EQ(createElsewhere("West Wing"), 2);

        nav().showKeySystemChooser();
        frmOpenFile().lstSystemFiles->setCurrentRow(1);
        ASSERT_EQ(frmOpenFile().lstSystemFiles->currentItem()->text(), "West Wing");

        // The other installation deletes the system this chooser shows, then creates one of its own.
        for (const QString& table : fixture::perSystemTables())
            ASSERT_TRUE(fixture::write(*other, QStringLiteral("DELETE FROM %1 WHERE SystemNumber = 2").arg(table)));
        ASSERT_TRUE(fixture::write(*other, "DELETE FROM KeySystem WHERE SystemID = 2"));
        plantNumber = createElsewhere("Plant");
        plantPatterns = fixture::countRows(*other, "Patterns", plantNumber);
        ASSERT_GT(plantPatterns, 0);
    }

    SystemNumber createElsewhere(const char* name)
    {
        SystemNumber number = 0;
        QString error;
        EXPECT_TRUE(CreateKeySystem(*other, nullptr, typedKeySystem(name, 4, "2468"), &number, &error))
            << error.toStdString();
        return number;
    }

    std::optional<db::Database> other;
    SystemNumber plantNumber = 0;
    int plantPatterns = 0;
};

TEST_P(SharedKeySystems, ANumberIsNeverGivenTwice)
{
    EXPECT_EQ(plantNumber, GetParam().plantNumber);
}

TEST_P(SharedKeySystems, DeleteOnAStaleEntryReachesNoOtherSystem)
{
    dialogs.answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbOK, Vanished);
    QTest::mouseClick(frmOpenFile().cmdDelete, Qt::LeftButton);
    EXPECT_EQ(fixture::countRows(*other, "KeySystem", plantNumber), 1);
    EXPECT_EQ(fixture::countRows(*other, "Patterns", plantNumber), plantPatterns);
    EXPECT_EQ(frmOpenFile().lstSystemFiles->count(), 2) << "the list shows the systems there are";
}

TEST_P(SharedKeySystems, OpenOnAStaleEntryOpensNoOtherSystem)
{
    dialogs.answerMsgBox(dialogs::vbOK, Vanished);
    QTest::keyClick(frmOpenFile().lstSystemFiles, Qt::Key_Return);
    EXPECT_EQ(ps().currentSystemID, 0);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmMain"));
    EXPECT_TRUE(frmOpenFile().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Databases, SharedKeySystems,
                         ::testing::Values(Sharing{"Delivered", true, 3},
                                           // The old file gives the number again; the name still tells
                                           // the systems apart.
                                           Sharing{"MadeBeforeNumbersWereCounted", false, 2}),
                         [](const ::testing::TestParamInfo<Sharing>& info) { return std::string(info.param.name); });

} // namespace
