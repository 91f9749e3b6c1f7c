/*
 * Sets up a fixture whose tests write rows straight into the key database, drive the list report
 * windows and read back what the recording printer was handed. Every add and label helper goes
 * through exec and binds the open system's number, so each row belongs to that system. printedJob
 * keeps the single ended job in m_job. pageLines and runStarting read from that copy and fetch it
 * only while it has no pages, so a test that prints a second time must call printedJob again to
 * see the new job.
 */
#include "ListsFixture.h"

#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "platform/clock/Clock.h"
#include "platform/vb/VbDate.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"

#include <QListWidget>
#include <QTest>

void ListsTest::SetUp()
{
    WindowTest::SetUp();
    // ASSERT_NE in SetUp only returns from SetUp, so a zero system number stops the test before
    // any helper binds it.
    system = openSystem(typedKeySystem(QStringLiteral("North Campus"), 4, QStringLiteral("9630")));
    ASSERT_NE(system, 0);
    // A fixed clock keeps the dates on the printed lists the same as the one today() formats.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

QString ListsTest::today() const
{
    // This date must stay the same as the one fixed in SetUp, or tests comparing printed dates
    // with today() fail.
    return vb::shortDate(QDate(2024, 3, 5));
}

void ListsTest::exec(const QString& sql, const QVariantList& values)
{
    QString error;
    // The assertion returns only from exec, so the caller goes on and later checks fail too; the
    // error text names the statement's fault.
    ASSERT_TRUE(fixture::write(*ps().keyDb, sql, values, &error)) << error.toStdString();
}

QString ListsTest::stored(const QString& keyId)
{
    // Key IDs are padded the same way wherever they are written (Patterns, Doors, UsertoUnit), so
    // rows written by different helpers match.
    return PadKeyID(keyId);
}

void ListsTest::labelKey(int position, const QString& keyId, const QString& description, const QString& department)
{
    // Only one row changes: the one at this position with the highest PageNumber in the system.
    exec(QStringLiteral("UPDATE Patterns SET Label = ?, Description = ?, Department = ? WHERE rowid = (SELECT rowid "
                        "FROM Patterns WHERE SystemNumber = ? AND Position = ? ORDER BY PageNumber DESC LIMIT 1)"),
         {stored(keyId), description, department, system, position});
    // Runs after the UPDATE, so Label already holds the padded Key ID that is copied into AllKeys
    // as KeyID. Labelling one position twice inserts a second AllKeys row.
    exec(QStringLiteral("INSERT INTO AllKeys (SystemNumber, PageNumber, Position, KeyID, Cuts) SELECT SystemNumber, "
                        "PageNumber, Position, Label, Cuts FROM Patterns WHERE SystemNumber = ? AND Position = ? "
                        "ORDER BY PageNumber DESC LIMIT 1"),
         {system, position});
}

void ListsTest::addDoor(const QString& label, const QString& keyId, const QString& description, const QString& location,
                        bool crossKeyed, const QVariant& keyed, const QString& hardware)
{
    // A null keyId stores eight spaces as CutsLabel, which gives a door with no key; hardware goes
    // to Text1 and keyed to Sing2.
    exec(QStringLiteral("INSERT INTO Doors (DoorLabel, DoorDescription, DoorLocation, SystemNumber, CutsLabel, Text1, "
                        "Sing2, Crosskeyed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {label, description, location, system, keyId.isNull() ? QString(8, u' ') : stored(keyId), hardware, keyed,
          crossKeyed});
}

void ListsTest::addKeyUser(const QString& userId, const QString& lastName, const QString& firstName,
                           const QString& department)
{
    exec(QStringLiteral("INSERT INTO KeyUsers (UserIDNumber, Lastname, Firstname, Department, SystemNumber) VALUES "
                        "(?, ?, ?, ?, ?)"),
         {userId, lastName, firstName, department, system});
}

void ListsTest::addUnit(const QString& userId, const QString& keyId, const QString& unitId)
{
    exec(QStringLiteral("INSERT INTO UsertoUnit (UserID, KeyID, UnitID, SystemNumber) VALUES (?, ?, ?, ?)"),
         {userId, stored(keyId), unitId, system});
}

void ListsTest::addDepartment(const QString& name)
{
    exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES (?, ?)"), {name, system});
}

void ListsTest::addCandidate(ListReportForm& form, const QString& lineStart)
{
    // Refilling takes in rows written after the window was opened.
    form.picker->FillCandidates();
    QListWidget* list = form.picker->lstAllKeys;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(lineStart)) {
            // Scrolls first so the click lands on an item that is on screen.
            list->scrollToItem(list->item(row));
            clickListItem(list->item(row));
            QTest::mouseClick(form.picker->cmdAddTo, Qt::LeftButton);
            return;
        }
    }
    // Reached only when no line matches; the failure is recorded but the test goes on.
    ADD_FAILURE() << "no candidate " << lineStart.toStdString();
}

void ListsTest::clickPrint(ListReportForm& form)
{
    QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
}

printer::RecordedJob ListsTest::printedJob()
{
    const QList<printer::RecordedJob> jobs = printer.endedJobs();
    // EXPECT rather than ASSERT, so the test goes on; with no job, value(0) gives an empty job and
    // later lookups find nothing.
    EXPECT_EQ(jobs.size(), 1);
    m_job = jobs.value(0);
    return m_job;
}

QStringList ListsTest::pageLines(int page)
{
    if (m_job.pages.isEmpty())
        printedJob();
    return m_job.pages.value(page).textLines();
}

const printer::TextRun* ListsTest::runStarting(const QString& start, int page)
{
    if (m_job.pages.isEmpty())
        printedJob();
    // A page past the end gives nullptr rather than reading outside the list.
    if (page >= m_job.pages.size())
        return nullptr;
    // The pointer points into m_job and stays valid only until printedJob assigns m_job again.
    for (const printer::TextRun& run : m_job.pages[page].texts) {
        if (run.text.startsWith(start))
            return &run;
    }
    return nullptr;
}
