/*
 * Shared fixture for the door tests: it opens a four-pin key system in the main window, names two
 * of its change keys, and then gives helpers that act on the key database directly, beneath the
 * windows. SetUp must run before any helper, because every helper reads m_system or ps().keyDb.
 * The helpers insert and read door rows, count rows, damage the Doors table on disk, decode a
 * key's cuts, and search list widgets by text.
 */
#include "DoorsWindowTest.h"

#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "doors/FrmDoors.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

void DoorsWindowTest::SetUp()
{
    WindowTest::SetUp();
    m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
    ASSERT_NE(m_system, 0);
    // Door IDs are the system number times 10000 plus the door number, so system 3 gives 30001 for
    // door 1.
    m_firstDoor = m_system * 10000 + 1;
    const db::Database& keyDb = *ps().keyDb;
    // Two change keys of page 1 get Key IDs, as the key editor stores them.
    ASSERT_TRUE(
        fixture::write(keyDb,
                       QStringLiteral("UPDATE Patterns SET Label = 'K1          ', Description = 'Office' WHERE "
                                      "SystemNumber = ? AND PageNumber = 1 AND Position = 0"),
                       {m_system}));
    ASSERT_TRUE(fixture::write(keyDb,
                               QStringLiteral("UPDATE Patterns SET Label = 'K2          ', Description = 'Store' WHERE "
                                              "SystemNumber = ? AND PageNumber = 1 AND Position = 6"),
                               {m_system}));
    // The window is shown only after the rows are written, so it reads the labelled keys on
    // opening.
    showMainWindow();
}

FrmDoors& DoorsWindowTest::openRegister()
{
    // Opens the register through the same menu action the operator uses, rather than by building
    // the form directly.
    frmMain().menus().action(QStringLiteral("mnuAssignDoors"))->trigger();
    return frmDoors();
}

void DoorsWindowTest::insertDoor(qint32 doorId, const QString& label, const QString& cutsLabel, SystemNumber system)
{
    // A system of 0 means the fixture's own system, so the plain call files the door under
    // m_system.
    ASSERT_TRUE(fixture::write(
        *ps().keyDb,
        QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber, Sing2, Long1) "
                       "VALUES (?, ?, 'Desc', ?, ?, 0, 0)"),
        {doorId, label, cutsLabel, system ? system : m_system}));
}

QVariant DoorsWindowTest::doorField(qint32 doorId, const QString& field)
{
    // The field name is pasted into the SQL text and only the ID is bound. A missing row gives an
    // invalid QVariant instead of failing.
    return ps()
        .keyDb->scalar(QStringLiteral("SELECT %1 FROM Doors WHERE DoorID = ?").arg(field), {doorId})
        .value_or(QVariant());
}

void DoorsWindowTest::damageDoorsTable()
{
    const db::Database& keyDb = *ps().keyDb;
    const qint64 pageSize = keyDb.scalar(QStringLiteral("PRAGMA page_size"))->toLongLong();
    const qint64 rootPage =
        keyDb.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Doors'"))->toLongLong();
    QFile file(keyDb.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so root page 5 with 4096-byte pages starts at byte 16384.
    ASSERT_TRUE(file.seek((rootPage - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(int(pageSize), char(0xA5))), pageSize);
    // The file change counter moves on, as any other writer's commit moves it, so that no page read before is
    // taken from the program's cache.
    constexpr qint64 kChangeCounter = 24;
    ASSERT_TRUE(file.seek(kChangeCounter));
    QByteArray counter = file.read(4);
    ASSERT_EQ(counter.size(), 4);
    // The header stores the counter big-endian, so its last byte is the lowest one.
    counter[3] = char(counter[3] + 1);
    ASSERT_TRUE(file.seek(kChangeCounter));
    ASSERT_EQ(file.write(counter), 4);
}

int DoorsWindowTest::rows(const QString& table, const QString& where, const QVariantList& params)
{
    // The table and an optional clause such as "WHERE SystemNumber = ?" are pasted in, and the
    // bound values go in params.
    return ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where), params)->toInt();
}

QString DoorsWindowTest::cutsOf(const QString& keyId)
{
    // Labels are stored padded to 12 characters, as 'K1          ' is in SetUp, so the search pads
    // to match.
    QString cuts = ps().keyDb
                       ->scalar(QStringLiteral("SELECT Cuts FROM Patterns WHERE SystemNumber = ? AND Label = ?"),
                                {m_system, keyId.leftJustified(12)})
                       ->toString();
    DecodeText(cuts);
    // Keeps four characters, one cut for each pin of the four-pin system.
    return cuts.left(4);
}

QStringList DoorsWindowTest::lines(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QListWidgetItem* DoorsWindowTest::lineStarting(QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(start))
            return list->item(i);
    }
    // ADD_FAILURE does not stop the test, so callers get nullptr and must check it before using
    // the item.
    ADD_FAILURE() << "no line " << start.toStdString();
    return nullptr;
}
