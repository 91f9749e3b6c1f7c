#include "DoorsWindowTest.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "doors/CrossKeyStore.h"
#include "doors/DoorStore.h"
#include "doors/FrmDoors.h"
#include "doors/HardwareTypes.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/FormRegistry.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool isLoaded(const char* name)
{
    return forms::FormRegistry::instance().isLoaded(QString::fromLatin1(name));
}

const QStringList kDoorTables{QStringLiteral("Doors"), QStringLiteral("CrossKeyed")};

// Door A1 of the open system, cross-keyed to K1, while another installation shares the file.
class StaleDoorWritesTest : public DoorsWindowTest
{
protected:
    void SetUp() override
    {
        DoorsWindowTest::SetUp();
        insertDoor(m_firstDoor, QStringLiteral("A1"));
        fixture::write(*ps().keyDb, QStringLiteral("UPDATE Doors SET Text1 = 'Lever' WHERE DoorID = ?"), {m_firstDoor});
        fixture::write(*ps().keyDb,
                       QStringLiteral("INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1) VALUES (?, ?, 'K1')"),
                       {m_system, m_firstDoor});
        // A system left to choose once this one is gone.
        fixture::addKeySystem(*ps().keyDb, SystemNumber(m_system + 1), QStringLiteral("South"));
        other.emplace(ps().keyDbPath);
    }

    DoorEntry entryOfA1() const
    {
        DoorEntry entry;
        entry.label = QStringLiteral("A1");
        entry.location = QStringLiteral("Stairs");
        return entry;
    }

    std::optional<OtherInstallation> other;
};

// Every write of the door register, the cross-key page and the hardware editor, with the system or the
// door deleted elsewhere between the window's look and its write.
TEST_F(StaleDoorWritesTest, EveryDoorWriteRefusesAGoneSystemOrDoorAndWritesNothing)
{
    const std::optional<Door> shown = findDoor(*activeSystem(), m_firstDoor);
    ASSERT_TRUE(shown);
    const struct
    {
        const char* write;
        std::function<bool(QString*)> run;
        bool actsOnTheDoor;
    } writes[] = {
        {"door save", [&](QString* e) { return saveDoor(*activeSystem(), entryOfA1(), shown, e).has_value(); }, true},
        {"door delete", [&](QString* e) { return deleteDoor(*activeSystem(), m_firstDoor, e); }, true},
        {"keying", [&](QString* e) { return keyDoorTo(*activeSystem(), m_firstDoor, QStringLiteral("K2"), e); }, true},
        {"unkeying", [&](QString* e) { return keyDoorTo(*activeSystem(), m_firstDoor, kUnkeyedCutsLabel, e); }, true},
        {"cross-key save",
         [&](QString* e) {
             return saveCrossKeys(*activeSystem(), m_firstDoor, CrossKeys{"K2", "K1", "", "", "", ""}, e);
         },
         true},
        {"hardware rename",
         [&](QString* e) {
             return renameHardwareType(*activeSystem(), "Lever", "Knob", true, TypeFound::OnSystemDoors, e);
         },
         false},
    };
    for (const QString& table : {QStringLiteral("KeySystem"), QStringLiteral("Doors")})
        other->exec(QStringLiteral("CREATE TEMP TABLE Saved%1 AS SELECT * FROM %1").arg(table));
    for (const bool systemGone : {true, false}) {
        for (const auto& w : writes) {
            if (!systemGone && !w.actsOnTheDoor)
                continue;
            SCOPED_TRACE(std::string(w.write) + (systemGone ? " into a gone system" : " of a gone door"));
            const QString deletion = systemGone ? QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?")
                                                : QStringLiteral("DELETE FROM Doors WHERE SystemNumber = ? AND "
                                                                 "DoorLabel = 'A1'");
            other->exec(deletion, {m_system});
            const QString before = other->contents(kDoorTables);
            QString error;
            EXPECT_FALSE(w.run(&error));
            EXPECT_EQ(error, systemGone ? goneSystemText()
                                        : QStringLiteral("This door was deleted after it was shown here. Nothing "
                                                         "has been stored."));
            EXPECT_EQ(other->contents(kDoorTables), before);
            EXPECT_FALSE(ps().keyDb->inTransaction());
            // Back as it was for the next write.
            for (const QString& table : {QStringLiteral("KeySystem"), QStringLiteral("Doors")}) {
                other->exec(QStringLiteral("DELETE FROM %1").arg(table));
                other->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.Saved%1").arg(table));
            }
        }
    }
}

// The door shown deleted elsewhere: its save is refused and says so, the lists show what there is, and the typing
// stays as a door never stored, which the next save adds with the boxes as they stand.
TEST_F(StaleDoorWritesTest, ASaveOfADoorDeletedElsewhereIsRefusedAndKeepsTheTypingAsANewDoor)
{
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    ASSERT_EQ(w.shownDoorId(), m_firstDoor);
    typeInto(w.txtDoorLocation, QStringLiteral("Stairs"));
    other->exec(QStringLiteral("UPDATE Doors SET Crosskeyed = 1 WHERE DoorID = ?"), {m_firstDoor});
    w.ckCrossKeyed->setChecked(true);
    w.ckKeyed->setChecked(true);
    other->exec(QStringLiteral("DELETE FROM Doors WHERE DoorID = ?"), {m_firstDoor});

    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This door was deleted after it was shown here. Nothing has "
                                                       "been stored. What you typed is still there, to be saved as a "
                                                       "new door or left."));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("Doors")), 0); // not brought back under its label unasked
    EXPECT_EQ(w.cmbDoorLabel->count(), 0);
    EXPECT_EQ(w.shownDoorId(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.cmbDoorLabel->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Stairs"));
    EXPECT_EQ(w.cmbHardware->currentText(), QStringLiteral("Lever"));
    EXPECT_EQ(w.txtNumberofHardware->text(), QString()); // no door of the type is left
    EXPECT_TRUE(w.ckCrossKeyed->isChecked());            // ticked by the operator
    EXPECT_TRUE(w.hasUnstoredTyping());

    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Add the new door A1?"));
    QTest::mouseClick(w.cmdDone, Qt::LeftButton);
    const qint32 added = m_firstDoor; // the number is free again
    EXPECT_EQ(doorField(added, QStringLiteral("DoorLabel")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(doorField(added, QStringLiteral("DoorLocation")).toString(), QStringLiteral("Stairs"));
    EXPECT_EQ(doorField(added, QStringLiteral("DoorDescription")).toString(), QStringLiteral("Desc"));
    EXPECT_EQ(doorField(added, QStringLiteral("Text1")).toString(), QStringLiteral("Lever"));
    EXPECT_EQ(doorField(added, QStringLiteral("Sing2")).toInt(), 1);
    EXPECT_EQ(doorField(added, QStringLiteral("Crosskeyed")).toInt(), 1);
}

// A and B show door A1; A stores a change, then B saves: B's save stores nothing and says so. The boxes B did not
// type in show A1 as A left it, B's typing stays over it, and B's next save stores it over A's change.
TEST_F(StaleDoorWritesTest, ASaveOverAnotherInstallationsChangeStoresNothingAndKeepsTheTypingOverTheDoorAsItIsNow)
{
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    ASSERT_EQ(w.shownDoorId(), m_firstDoor);
    typeInto(w.txtDoorDescription, QStringLiteral("Desc B"));
    other->exec(QStringLiteral("UPDATE Doors SET DoorDescription = 'Desc A', DoorLocation = 'Hall' WHERE DoorID = ?"),
                {m_firstDoor});
    const QString before = other->contents(kDoorTables);

    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This door was changed after it was shown here. Nothing has "
                                                       "been stored. The boxes you did not type in now show the door "
                                                       "as it is stored; what you typed is still there, to be saved "
                                                       "over the change or left."));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(other->contents(kDoorTables), before);
    EXPECT_EQ(w.shownDoorId(), m_firstDoor);
    EXPECT_EQ(w.cmbDoorLabel->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(w.txtDoorDescription->text(), QStringLiteral("Desc B"));
    EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Hall"));
    EXPECT_TRUE(w.hasUnstoredTyping());

    // Placed on a map elsewhere meanwhile: the save writes nothing of the placement, so nothing is lost.
    other->exec(QStringLiteral("UPDATE Doors SET LinkMapID = 3, Coordx = 10, CoordY = 20 WHERE DoorID = ?"),
                {m_firstDoor});
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    const std::optional<Door> stored = findDoor(*activeSystem(), m_firstDoor);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->description, QStringLiteral("Desc B"));
    EXPECT_EQ(stored->location, QStringLiteral("Hall"));
    EXPECT_EQ(stored->linkMapId, 3);
}

// Another program stored a description wider than its box: a save of another field stores only what was typed,
// the description as it is, and so does the next save of another field.
TEST_F(StaleDoorWritesTest, ASaveOfAnotherFieldKeepsAValueWiderThanItsBox)
{
    const QString wide = QStringLiteral("Plant room, ").repeated(9).left(101);
    other->exec(QStringLiteral("UPDATE Doors SET DoorDescription = ? WHERE DoorID = ?"), {wide, m_firstDoor});
    FrmDoors& w = openRegister();
    const struct
    {
        QLineEdit* box;
        const char* field;
    } saves[] = {{w.txtDoorLocation, "DoorLocation"}, {w.txtHardwareSpecs, "Text2"}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.field);
        typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
        ASSERT_EQ(w.shownDoorId(), m_firstDoor);
        typeInto(save.box, QStringLiteral("Stairs"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(doorField(m_firstDoor, QLatin1String(save.field)).toString(), QStringLiteral("Stairs"));
        EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("DoorDescription")).toString(), wide);
    }
}

QString noKeyText(const QString& keyId)
{
    return QStringLiteral("There is no key with the Key ID %1 in this Key System: it may have been renamed or removed "
                          "since it was listed here. Nothing has been stored.")
        .arg(keyId);
}

// K2 renamed to K9, then K1 removed, elsewhere while the register still lists them: Add To keys the door to
// neither, says why, and lists the Key IDs there are now, the door still shown.
TEST_F(StaleDoorWritesTest, AddToAKeyIdRenamedOrRemovedElsewhereIsRefusedAndTheKeyIdsAreListedAgain)
{
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    const struct
    {
        QString keyId;
        QString labelNow;
        QStringList listedNow;
    } changes[] = {
        {QStringLiteral("K2"),
         QStringLiteral("K9"),
         {QStringLiteral("K1          Office"), QStringLiteral("K9          Store")}},
        {QStringLiteral("K1"), QString(19, u' '), {QStringLiteral("K9          Store")}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.keyId.toStdString());
        clickListItem(lineStarting(w.lstKeyIDs, change.keyId));
        clickListItem(lineStarting(w.lstAllDoors, QStringLiteral("A1")));
        other->exec(QStringLiteral("UPDATE Patterns SET Label = ? WHERE SystemNumber = ? AND Label = ?"),
                    {change.labelNow.leftJustified(12), m_system, change.keyId.leftJustified(12)});
        const QString before = other->contents(kDoorTables);

        dialogs.answerMsgBox(dialogs::vbOK, noKeyText(change.keyId));
        QTest::mouseClick(w.cmdAssignTo, Qt::LeftButton);
        EXPECT_EQ(other->contents(kDoorTables), before);
        EXPECT_EQ(lines(w.lstKeyIDs), change.listedNow);
        EXPECT_EQ(w.shownDoorId(), m_firstDoor);
    }
}

// A cross key renamed elsewhere after it was chosen, or typed into a slot but no key's: the save stores none
// of the slots and names the Key ID; letter case and trailing blanks of a slot do not count.
TEST_F(StaleDoorWritesTest, ACrossKeySaveNamingNoKeyIsRefusedAndWritesNothing)
{
    other->exec(QStringLiteral("UPDATE Patterns SET Label = 'K9          ' WHERE SystemNumber = ? AND Label = 'K2 "
                               "         '"),
                {m_system});
    const QString before = other->contents(kDoorTables);
    const struct
    {
        CrossKeys keys;
        QString gone;
    } saves[] = {
        {{"K1", "K9", "k2", "", "", ""}, QStringLiteral("K2")},
        {{"ZZ", "", "", "", "", ""}, QStringLiteral("ZZ")},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.gone.toStdString());
        QString error;
        EXPECT_FALSE(saveCrossKeys(*activeSystem(), m_firstDoor, save.keys, &error));
        EXPECT_EQ(error, noKeyText(save.gone));
        EXPECT_EQ(other->contents(kDoorTables), before);
    }
    QString error;
    EXPECT_TRUE(saveCrossKeys(*activeSystem(), m_firstDoor, {"k9          ", "K1", "", "", "", ""}, &error))
        << error.toStdString();
}

TEST_F(StaleDoorWritesTest, ASaveIntoASystemDeletedElsewhereClosesItsWindowsForTheChooser)
{
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("B2"));
    other->deleteSystem(m_system);

    dialogs.answerMsgBox(dialogs::vbOK, goneSystemText());
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("Doors")), 0);
    EXPECT_FALSE(isLoaded("frmDoors"));
    EXPECT_FALSE(isLoaded("frmMain"));
    EXPECT_TRUE(isLoaded("frmOpenFile"));
}

// A Doors table whose pages are damaged: the register says so once as it opens, and once told, the operator is not
// told again at each letter of a label typed.
TEST_F(StaleDoorWritesTest, ADamagedDoorsTableIsSaidOnceAsTheRegisterOpensAndIsTyped)
{
    damageDoorsTable();
    dialogs.answerMsgBox(dialogs::vbOK);
    FrmDoors& w = openRegister();
    EXPECT_TRUE(w.isVisible());
    w.cmbDoorLabel->setFocus();
    QTest::keyClicks(w.cmbDoorLabel->lineEdit(), QStringLiteral("A1"));
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("is damaged and cannot be used")))
        << dialogs.messages().value(0).toStdString();
}

} // namespace
