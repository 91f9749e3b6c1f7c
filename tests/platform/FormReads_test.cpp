// What a window's code reads is that window's, whichever window is in use: the window handed a row by another reads it
// as its own, and what the other reads after handing it over stays the other's, so each shows again what it read when
// that moves, and nothing else.
#include "platform/db/Database.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "support/KeySystemFixture.h"
#include "support/TempFolder.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReadingWindow : public forms::Form
{
public:
    ReadingWindow(const QString& name, const db::Database& database) : Form(name), m_database(database)
    {
        button = new QPushButton(QStringLiteral("Go"), this);
    }

    // Handed a door to show, the window reads it.
    void showDoor()
    {
        const db::RecordingReads own = readingAsItsOwn();
        m_database.scalar(QStringLiteral("SELECT DoorLabel FROM Doors"));
    }

    QPushButton* button;

protected:
    bool showWhatIsStored() override { return true; }

private:
    const db::Database& m_database;
};

class FormReads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = folder.createDatabase(QStringLiteral("Reads.cv2"),
                                     {QStringLiteral("CREATE TABLE Doors (DoorID INTEGER, DoorLabel TEXT)"),
                                      QStringLiteral("CREATE TABLE KeyUsers (UserID INTEGER, Lastname TEXT)"),
                                      QStringLiteral("INSERT INTO Doors VALUES (1, 'D1')"),
                                      QStringLiteral("INSERT INTO KeyUsers VALUES (1, 'Smith')")});
        QString error;
        auto opened = db::Database::open(path, &error);
        ASSERT_TRUE(opened.has_value()) << error.toStdString();
        database = *opened;
    }
    void TearDown() override { forms::FormRegistry::instance().reset(); }

    TempFolder folder;
    QString path;
    std::optional<db::Database> database;
};

TEST_F(FormReads, AReadBelongsToTheWindowWhoseCodeMadeIt)
{
    ReadingWindow giver(QStringLiteral("frmGiver"), *database);
    ReadingWindow taker(QStringLiteral("frmTaker"), *database);
    giver.showForm();
    // The giver hands the door over, the taker in use from then on, and the giver's own code reads on after.
    QObject::connect(giver.button, &QPushButton::clicked, [&] {
        taker.showForm();
        taker.showDoor();
        database->scalar(QStringLiteral("SELECT Lastname FROM KeyUsers"));
    });
    QTest::mouseClick(giver.button, Qt::LeftButton);
    ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &taker);
    EXPECT_FALSE(giver.showStoredIfWritten());
    EXPECT_FALSE(taker.showStoredIfWritten());

    // Written by this process, which moves the one table written (another installation's write, on a file without the
    // program's counts, moves them all).
    ASSERT_TRUE(fixture::write(*database, QStringLiteral("UPDATE Doors SET DoorLabel = 'D2'")));
    EXPECT_TRUE(taker.showStoredIfWritten()) << "the door handed over was read as the giver's";
    EXPECT_FALSE(giver.showStoredIfWritten()) << "the door handed over was read as the giver's";

    ASSERT_TRUE(fixture::write(*database, QStringLiteral("UPDATE KeyUsers SET Lastname = 'Lee'")));
    EXPECT_TRUE(giver.showStoredIfWritten()) << "the giver's read went to the window in use";
}

} // namespace
