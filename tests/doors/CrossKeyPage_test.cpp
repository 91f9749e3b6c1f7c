#include "DoorsWindowTest.h"

#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "doors/CrossKeyStore.h"
#include "doors/CrossKeyedChart.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/QPrinterBackend.h"
#include "support/ComingBack.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

void choose(QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(start)) {
            list->setCurrentRow(i);
            return;
        }
    }
    ADD_FAILURE() << "no line " << start.toStdString();
}

class CrossKeyPageTest : public DoorsWindowTest
{
protected:
    // Door D1 typed in the register, ticked for cross-keying, and its page opened.
    CrossKeyPage& openPage()
    {
        FrmDoors& doors = openRegister();
        typeInto(doors.cmbDoorLabel, QStringLiteral("D1"));
        typeInto(doors.txtDoorLocation, QStringLiteral("Hall"));
        typeInto(doors.txtDoorDescription, QStringLiteral("Plant room"));
        doors.ckCrossKeyed->setChecked(true);
        QTest::mouseClick(doors.cmdViewXK, Qt::LeftButton);
        EXPECT_FALSE(doors.isVisible());
        CrossKeyPage& page = ps().hasControlKey ? static_cast<CrossKeyPage&>(frmCrossKeyedIC()) : frmCrossKeyed();
        // The slots take the focus as the operator clicks them.
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        return page;
    }

    void addKey(CrossKeyPage& page, const QString& keyId)
    {
        choose(page.lstKeyIDs, keyId);
        QTest::mouseClick(page.cmdAssignTo, Qt::LeftButton);
    }

    void access(CrossKeyPage& page)
    {
        dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This will take several minutes! Are you sure?"));
        QTest::mouseClick(page.cmdAccess, Qt::LeftButton);
    }
};

TEST_F(CrossKeyPageTest, SlotsAreStoredAndKeyTheDoorOnlyAtSave)
{
    CrossKeyPage& page = openPage();
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(page.doorId(), m_firstDoor);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("Crosskeyed")).toBool(), true);
    EXPECT_TRUE(page.txtDoorLabel->isReadOnly());
    EXPECT_EQ(page.txtDoorDescription->text(), QStringLiteral("Plant room"));

    // Nothing chosen: Add does nothing; Remove before any slot had the focus does nothing.
    QTest::mouseClick(page.cmdAssignTo, Qt::LeftButton);
    QTest::mouseClick(page.cmdRemoveFrom, Qt::LeftButton);
    EXPECT_EQ(page.slotTexts(), CrossKeys{});

    addKey(page, QStringLiteral("K1"));
    addKey(page, QStringLiteral("K2"));
    addKey(page, QStringLiteral("K1")); // a key already in a slot goes there again
    EXPECT_EQ(page.slotTexts(), (CrossKeys{QStringLiteral("K1          "), QStringLiteral("K2          ")}));
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(8, u' '));

    QTest::mouseClick(page.cmdSave, Qt::LeftButton);
    QTest::mouseClick(page.cmdSave, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("CrossKeyed"), QStringLiteral("WHERE DoorID = ?"), {m_firstDoor}), 1);
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID2 FROM CrossKeyed"))->toString(),
              QStringLiteral("K2          "));
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID3 FROM CrossKeyed"))->toString(), QString());
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QStringLiteral("K1          "));

    // A slot emptied to blanks counts as empty; Remove on the focused slot closes the gap.
    page.txtKeyID[0]->setFocus();
    QTest::mouseClick(page.cmdRemoveFrom, Qt::LeftButton);
    EXPECT_EQ(page.slotTexts(), CrossKeys{QStringLiteral("K2          ")});
    page.txtKeyID[1]->setFocus();
    QTest::keyClicks(page.txtKeyID[1], QStringLiteral("   "));
    page.txtKeyID[0]->setFocus();
    EXPECT_EQ(page.txtKeyID[1]->text(), QString());

    // Closing with slots not saved asks; Cancel keeps the page, No leaves the stored keys alone.
    dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("Save the changes typed in Cross Keyed Doors?"));
    QTest::mouseClick(page.cmdDone, Qt::LeftButton);
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmCrossKeyed")));
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in Cross Keyed Doors?"));
    QTest::mouseClick(page.cmdDone, Qt::LeftButton);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmCrossKeyed")));
    EXPECT_TRUE(frmDoors().isVisible());
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID1 FROM CrossKeyed"))->toString(),
              QStringLiteral("K1          "));
}

// K1 stored in the first slot of door D1 and a second key typed: Print and another door handed to the page each ask
// about the typing. Cancel stays with it (and prints nothing), still counted, so that Done asks again; No goes on
// with the slots as stored; Yes stores them first; a Yes refused (a Key ID no key has) stays as Cancel does.
TEST_F(CrossKeyPageTest, PrintAndAnotherDoorAskAboutTypedSlotsAndTheAnswerHolds)
{
    const qint32 otherDoor = m_firstDoor + 1;
    ASSERT_TRUE(fixture::write(
        *ps().keyDb, QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, SystemNumber) VALUES (?, 'D2', ?)"),
        {otherDoor, m_system}));
    const struct
    {
        const char* move;
        std::function<void(CrossKeyPage&)> go;
        // What the move has done when it went on: a chart printed, another door's slots shown.
        std::function<bool(CrossKeyPage&, qsizetype printedBefore)> wentOn;
    } moves[] = {
        {"Print", [](CrossKeyPage& page) { QTest::mouseClick(page.cmdPrint, Qt::LeftButton); },
         [this](CrossKeyPage&, qsizetype printedBefore) { return printer.endedJobs().size() > printedBefore; }},
        {"another door", [otherDoor](CrossKeyPage&) { openCrossKeyPage(otherDoor); },
         [otherDoor](CrossKeyPage& page, qsizetype) {
             return page.doorId() == otherDoor && page.slotTexts() == CrossKeys{};
         }},
    };
    const struct
    {
        const char* name;
        int reply;
        QString typed;
    } answers[] = {
        {"Cancel (Esc, the close box)", dialogs::vbCancel, QStringLiteral("k2")},
        {"No", dialogs::vbNo, QStringLiteral("k2")},
        {"Yes", dialogs::vbYes, QStringLiteral("k2")},
        {"Yes refused", dialogs::vbYes, QStringLiteral("ZZ")},
    };
    const QString question = QStringLiteral("Save the changes typed in Cross Keyed Doors?");
    for (const auto& move : moves) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(move.move) + ", " + answer.name);
            fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Doors"));
            fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM CrossKeyed"));
            CrossKeyPage& page = openPage();
            // The other door the page may be handed, stored after D1 as the register stores a door.
            fixture::write(*ps().keyDb,
                           QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, SystemNumber) VALUES (?, 'D2', ?)"),
                           {otherDoor, m_system});
            addKey(page, QStringLiteral("K1"));
            QTest::mouseClick(page.cmdSave, Qt::LeftButton);
            page.txtKeyID[1]->setFocus();
            QTest::keyClicks(page.txtKeyID[1], answer.typed);
            const bool isRefused = answer.typed == QLatin1String("ZZ");
            const qsizetype asked = dialogs.shown().size();
            const qsizetype printed = printer.endedJobs().size();
            dialogs.answerMsgBox(answer.reply, question);
            if (isRefused)
                dialogs.answerMsgBox(dialogs::vbOK);
            move.go(page);
            EXPECT_EQ(dialogs.pending(), 0);
            ASSERT_GT(dialogs.shown().size(), asked);
            EXPECT_EQ(dialogs.shown().at(asked).inFront, page.objectName());
            const bool stays = answer.reply == dialogs::vbCancel || isRefused;
            EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID2 FROM CrossKeyed"))->toString(),
                      answer.reply == dialogs::vbYes && !isRefused ? QStringLiteral("K2          ") : QString());
            EXPECT_EQ(move.wentOn(page, printed), !stays);
            if (stays) {
                EXPECT_EQ(page.doorId(), m_firstDoor);
                EXPECT_EQ(page.txtKeyID[1]->text().trimmed().toUpper(), answer.typed.toUpper());
                EXPECT_TRUE(page.hasUnstoredTyping());
                dialogs.answerMsgBox(dialogs::vbNo, question);
            }
            QTest::mouseClick(page.cmdDone, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(page.objectName()));
            QTest::mouseClick(frmDoors().cmdDone, Qt::LeftButton);
        }
    }
}

TEST_F(CrossKeyPageTest, BackInTheRegisterTheDoorShowsTheKeyIdItsSaveGaveIt)
{
    CrossKeyPage& page = openPage();
    addKey(page, QStringLiteral("K2"));
    QTest::mouseClick(page.cmdSave, Qt::LeftButton);
    QTest::mouseClick(page.cmdDone, Qt::LeftButton);
    FrmDoors& doors = frmDoors();
    ASSERT_TRUE(doors.isVisible());
    EXPECT_EQ(doors.cmbDoorLabel->currentText(), QStringLiteral("D1"));
    EXPECT_EQ(doors.txtKeyedTo->text(), QStringLiteral("K2          "));
    EXPECT_EQ(doors.txtDoorLocation->text(), QStringLiteral("Hall"));
}

// The texts of the page and the chart it prints, every page's lines.
struct ShownAndPrinted
{
    std::string shown;
    QStringList printed;
};

// Another installation renames the door and changes its location and description while its page is open: brought
// back, from a window of ours or from another program, the page shows the door as stored and prints it so, as the
// page opened afresh does; a text typed over for the print keeps the typing.
TEST_F(CrossKeyPageTest, BroughtBackThePageShowsAndPrintsTheDoorAsStoredKeepingATextTyped)
{
    const auto shownAndPrinted = [this](CrossKeyPage& page) {
        ShownAndPrinted seen{
            QStringList{page.txtDoorLabel->text(), page.txtDoorLocation->text(), page.txtDoorDescription->text()}
                .join(u'|')
                .toStdString(),
            {}};
        const qsizetype printed = printer.endedJobs().size();
        QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
        EXPECT_EQ(printer.endedJobs().size(), printed + 1);
        if (printer.endedJobs().size() > printed) {
            for (const printer::RecordedPage& sheet : printer.endedJobs().last().pages)
                seen.printed << sheet.textLines();
        }
        return seen;
    };
    const struct
    {
        const char* name;
        QLineEdit* CrossKeyPage::*typedBox;
    } typings[] = {
        {"nothing typed", nullptr},
        {"the description typed over", &CrossKeyPage::txtDoorDescription},
    };
    const QString typed = QStringLiteral("For the fitter");
    for (const Way way : {Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram}) {
        for (const auto& typing : typings) {
            SCOPED_TRACE(nameOf(way) + ", " + typing.name);
            ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Doors")));
            ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM CrossKeyed")));
            CrossKeyPage& page = openPage();
            addKey(page, QStringLiteral("K1"));
            QTest::mouseClick(page.cmdSave, Qt::LeftButton);
            if (typing.typedBox)
                typeInto(page.*typing.typedBox, typed);
            comeBackAfter(page, way, [this] {
                OtherInstallation(ps().keyDbPath)
                    .exec(QStringLiteral("UPDATE Doors SET DoorLabel = 'D7', DoorLocation = 'Cellar', "
                                         "DoorDescription = 'Boiler room' WHERE DoorID = ?"),
                          {m_firstDoor});
            });
            const ShownAndPrinted back = shownAndPrinted(page);
            EXPECT_EQ(back.shown,
                      "D7|Cellar|" + (typing.typedBox ? typed : QStringLiteral("Boiler room")).toStdString());
            const QString printedText = back.printed.join(u'\n');
            EXPECT_TRUE(printedText.contains(QStringLiteral("Door Crosskeyed - D7 Cellar")))
                << printedText.toStdString();

            // Afresh: the page closed and opened again from the register, the same text typed.
            QTest::mouseClick(page.cmdDone, Qt::LeftButton);
            FrmDoors& doors = frmDoors();
            ASSERT_TRUE(doors.isVisible());
            QTest::mouseClick(doors.cmdViewXK, Qt::LeftButton);
            CrossKeyPage& fresh = frmCrossKeyed();
            ASSERT_TRUE(fresh.isVisible());
            if (typing.typedBox)
                typeInto(fresh.*typing.typedBox, typed);
            const ShownAndPrinted afresh = shownAndPrinted(fresh);
            EXPECT_EQ(back.shown, afresh.shown);
            EXPECT_EQ(printedText.toStdString(), afresh.printed.join(u'\n').toStdString());
            QTest::mouseClick(fresh.cmdDone, Qt::LeftButton);
            QTest::mouseClick(doors.cmdDone, Qt::LeftButton);
        }
    }
}

// What the page shows worked out from its slots: the pin rows and the keys with access.
QStringList workedOut(const CrossKeyPage& page)
{
    QStringList shown{page.lblBottomPins->text()};
    for (const QLabel* row : page.lblTopPins)
        shown << row->text();
    return shown + page.lstChanges->lines() + page.lstMasterSort->lines() + page.lstAllCuts->lines();
}

// The page with its pinning or its keys with access worked out, a slot typed in with the caret in it, and a change key
// chosen far down its list, scrolled to: another installation writes the door, its cross keys or the keys. Brought
// back, the page shows each as stored, and what is worked out as the same work done again now shows it; the list keeps
// every line (one whose key was described takes the new text), the line chosen and the scroll, and the slot its
// typing and its caret.
TEST_F(CrossKeyPageTest, BroughtBackAfterAWriteThePageKeepsItsLinesChoiceScrollAndTyping)
{
    // Change keys enough to scroll the list, L01 to L40, listed after K1 and K2.
    const QList<QVariantList> unlabelled =
        OtherInstallation(ps().keyDbPath)
            .rows(QStringLiteral("SELECT rowid FROM Patterns WHERE SystemNumber = ? AND Master = 0 AND Label LIKE ' %' "
                                 "ORDER BY rowid LIMIT 40"),
                  {m_system});
    ASSERT_EQ(unlabelled.size(), 40);
    for (int key = 0; key < 40; ++key)
        ASSERT_TRUE(fixture::write(
            *ps().keyDb, QStringLiteral("UPDATE Patterns SET Label = ? WHERE rowid = ?"),
            {QStringLiteral("L%1").arg(key + 1, 2, 10, QChar(u'0')).leftJustified(12), unlabelled.at(key).at(0)}));
    const QVariant k1Cuts = ps().keyDb->scalar(QStringLiteral("SELECT Cuts FROM Patterns WHERE Label = 'K1          '"))
                                .value_or(QVariant());
    const struct
    {
        const char* name;
        std::function<void(CrossKeyPage&)> workOut;
    } works[] = {
        {"pinning", [](CrossKeyPage& page) { QTest::mouseClick(page.cmdPinning, Qt::LeftButton); }},
        {"keys with access", [this](CrossKeyPage& page) { access(page); }},
    };
    const struct
    {
        const char* table;
        // The other installation's write; its '?' the door.
        const char* write;
        QString location;
        QString secondSlot;
        // The list's first line, its blanks as one.
        QString firstLine;
    } writes[] = {
        {"Doors", "UPDATE Doors SET DoorLocation = 'Cellar' WHERE DoorID = ?", QStringLiteral("Cellar"),
         QStringLiteral("K2          "), QStringLiteral("K1 Office")},
        {"CrossKeyed", "UPDATE CrossKeyed SET KeyID2 = 'L07         ' WHERE DoorID = ?", QStringLiteral("Hall"),
         QStringLiteral("L07         "), QStringLiteral("K1 Office")},
        // K1 described and given the cuts of L09.
        {"Patterns",
         "UPDATE Patterns SET Description = 'Boiler', Cuts = (SELECT Cuts FROM Patterns AS other WHERE "
         "other.SystemNumber = Patterns.SystemNumber AND other.Label = 'L09         ') WHERE Label = 'K1          ' "
         "AND ? IS NOT NULL",
         QStringLiteral("Hall"), QStringLiteral("K2          "), QStringLiteral("K1 Boiler")},
    };
    for (const auto& work : works) {
        for (const auto& write : writes) {
            SCOPED_TRACE(std::string(work.name) + ", " + write.table);
            ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Doors")));
            ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM CrossKeyed")));
            ASSERT_TRUE(fixture::write(*ps().keyDb,
                                       QStringLiteral("UPDATE Patterns SET Description = 'Office', Cuts = ? WHERE "
                                                      "Label = 'K1          '"),
                                       {k1Cuts}));
            CrossKeyPage& page = openPage();
            addKey(page, QStringLiteral("K1"));
            addKey(page, QStringLiteral("K2"));
            QTest::mouseClick(page.cmdSave, Qt::LeftButton);
            QLineEdit* typed = page.txtKeyID[2];
            typed->setFocus();
            QTest::keyClicks(typed, QStringLiteral("L05"));
            work.workOut(page);
            ASSERT_FALSE(page.lblBottomPins->text().isEmpty());
            QListWidget* list = page.lstKeyIDs;
            QListWidgetItem* chosen = lineStarting(list, QStringLiteral("L30"));
            ASSERT_TRUE(chosen);
            list->setCurrentItem(chosen);
            list->scrollToItem(chosen, QAbstractItemView::PositionAtTop);
            const int scrolled = list->verticalScrollBar()->value();
            ASSERT_GT(scrolled, 0);
            std::vector<QListWidgetItem*> items;
            for (int row = 0; row < list->count(); ++row)
                items.push_back(list->item(row));
            typed->setFocus();
            typed->setCursorPosition(1);

            comeBackAfter(page, Way::FromAnotherProgram, [&] {
                OtherInstallation(ps().keyDbPath).exec(QString::fromLatin1(write.write), {m_firstDoor});
            });

            EXPECT_EQ(page.txtDoorLocation->text(), write.location);
            EXPECT_EQ(page.txtKeyID[1]->text(), write.secondSlot);
            std::vector<QListWidgetItem*> itemsBack;
            for (int row = 0; row < list->count(); ++row)
                itemsBack.push_back(list->item(row));
            EXPECT_TRUE(itemsBack == items) << "the lines were made anew";
            EXPECT_EQ(list->item(0)->text().simplified(), write.firstLine);
            EXPECT_EQ(list->currentItem(), chosen);
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{chosen});
            EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
            EXPECT_EQ(QApplication::focusWidget(), typed);
            EXPECT_EQ(typed->text(), QStringLiteral("L05"));
            EXPECT_EQ(typed->cursorPosition(), 1);
            const QStringList shownBack = workedOut(page);
            work.workOut(page);
            EXPECT_EQ(shownBack, workedOut(page));

            dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in Cross Keyed Doors?"));
            QTest::mouseClick(page.cmdDone, Qt::LeftButton);
            QTest::mouseClick(frmDoors().cmdDone, Qt::LeftButton);
        }
    }
}

// A key chosen for a slot is renamed elsewhere before Save: the save stores nothing and says why, and the page
// stays with its slots for the operator to mend, listing the keys there are now.
TEST_F(CrossKeyPageTest, ASaveOfAKeyRenamedSinceItWasChosenKeepsThePageAndItsSlots)
{
    CrossKeyPage& page = openPage();
    addKey(page, QStringLiteral("K1"));
    addKey(page, QStringLiteral("K2"));
    ASSERT_TRUE(fixture::write(
        *ps().keyDb, QStringLiteral("UPDATE Patterns SET Label = 'K9          ' WHERE Label = 'K2          '")));

    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("There is no key with the Key ID K2 in this Key System: it may have been "
                                        "renamed or removed since it was listed here. Nothing has been stored."));
    QTest::mouseClick(page.cmdSave, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("CrossKeyed")), 0);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.slotTexts(), (CrossKeys{QStringLiteral("K1          "), QStringLiteral("K2          ")}));
    EXPECT_EQ(lines(page.lstKeyIDs),
              (QStringList{QStringLiteral("K1          Office"), QStringLiteral("K9          Store")}));
}

TEST_F(CrossKeyPageTest, AccessListsEveryCombinationOnce)
{
    // Stored padded, as the key editor stores it; listed without the padding.
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE Patterns SET Description = ? WHERE Label = 'K1          '"),
                               {QStringLiteral("Office").leftJustified(250)}));
    CrossKeyPage& page = openPage();
    EXPECT_FALSE(page.lstKeyIDs->findItems(QStringLiteral("K1          Office"), Qt::MatchExactly).isEmpty());
    addKey(page, QStringLiteral("K1"));
    addKey(page, QStringLiteral("K2"));
    dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("This will take several minutes! Are you sure?"));
    QTest::mouseClick(page.cmdAccess, Qt::LeftButton);
    EXPECT_EQ(page.lstChanges->count(), 0);

    access(page);
    const QString k1 = cutsOf(QStringLiteral("K1"));
    const QString k2 = cutsOf(QStringLiteral("K2"));
    const QString gm = QStringLiteral("9630");
    int combinations = 1;
    QString bottom;
    for (int chamber = 0; chamber < 4; ++chamber) {
        const std::set<QChar> depths{gm.at(chamber), k1.at(chamber), k2.at(chamber)};
        combinations *= int(depths.size());
        bottom += *depths.begin();
    }
    EXPECT_EQ(page.lblBottomPins->text(), bottom);
    const QStringList changes = page.lstChanges->lines();
    const QStringList masters = page.lstMasterSort->lines();
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(),
                            [](const QString& l) { return l.mid(10) == QStringLiteral("K1          Office"); }));
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [](const QString& l) { return l.mid(10, 2) == "K2"; }));
    EXPECT_FALSE(masters.isEmpty()); // the grand master always has access
    EXPECT_EQ(page.lstAllCuts->count() + changes.size() + masters.size(), combinations);
    EXPECT_EQ(page.Label7->text(), QStringLiteral("%1 Phantom Keys").arg(page.lstAllCuts->count()));
    EXPECT_FALSE(page.Picture1->isVisible());

    // A slot edit on the standard page empties the access lists it no longer matches.
    page.txtKeyID[1]->setFocus();
    QTest::keyClick(page.txtKeyID[1], Qt::Key_Backspace);
    EXPECT_EQ(page.lstChanges->count(), 0);
    EXPECT_EQ(page.lstMasterSort->count(), 0);
}

// A slot another program stored in lower case or padded pins the cylinder for the key it names.
TEST_F(CrossKeyPageTest, ASlotInAnotherSpellingPinsForItsKey)
{
    const std::optional<ActiveSystem> system = activeSystem();
    ASSERT_TRUE(system);
    const QString k2 = cutsOf(QStringLiteral("K2"));
    ASSERT_FALSE(k2.isEmpty());
    for (const QString& spelling : {QStringLiteral("k2"), QStringLiteral("K2                "), QStringLiteral("k2  ")})
        EXPECT_EQ(cutsOfKeyId(*system, spelling), k2) << spelling.toStdString();
}

TEST_F(CrossKeyPageTest, WithoutPinningRightsTheListsComeButNoPins)
{
    ps().permReadPrintPinning = false;
    CrossKeyPage& page = openPage();
    EXPECT_FALSE(page.cmdPinning->isEnabled());
    EXPECT_FALSE(page.cmdPrint->isEnabled());
    EXPECT_FALSE(page.lstAllCuts->isVisibleTo(&page));
    addKey(page, QStringLiteral("K1"));
    access(page);
    EXPECT_GT(page.lstChanges->count(), 0);
    EXPECT_EQ(page.lblBottomPins->text(), QString());
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(CrossKeyPageTest, TheIcPageShowsControlAndDriverPins)
{
    ps().hasControlKey = true;
    ps().controlKeyCuts = QStringLiteral("5555");
    auto& page = static_cast<FrmCrossKeyedIC&>(openPage());
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Cross Keyed Doors for IC Core 23"));
    QTest::mouseClick(page.cmdPinning, Qt::LeftButton);
    // Grand master 9630 alone: control 5 + 10 - g, driver 23 - control - g.
    const QString control = QStringLiteral("6") + QStringLiteral("9") + QStringLiteral("C") + QStringLiteral("F");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page.XlblControlPins[i]->text(), control.at(i)) << i;
        EXPECT_EQ(page.XlblDrivePins[i]->text(), QStringLiteral("8")) << i;
    }
    EXPECT_FALSE(page.XlblControlPins[4]->isVisibleTo(&page));
}

// Whether the label shows its whole caption in the room it has.
bool showsWhole(const QLabel* label)
{
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, room.width(), 10000), label->wordWrap() ? int(Qt::TextWordWrap) : 0, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

TEST_F(CrossKeyPageTest, SlotsShowTheStartOfTheirKeyIdsAndTheCaptionsStandWhole)
{
    ASSERT_TRUE(fixture::write(
        *ps().keyDb, QStringLiteral("UPDATE Patterns SET Label = 'GUIKEY1     ' WHERE Label = 'K1          '")));
    for (const bool icCore : {false, true}) {
        SCOPED_TRACE(icCore ? "IC page" : "standard page");
        ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM CrossKeyed")));
        ps().hasControlKey = icCore;
        ps().controlKeyCuts = QStringLiteral("5555");
        CrossKeyPage& page = openPage();
        EXPECT_TRUE(showsWhole(page.Label8)) << page.Label8->text().toStdString();
        EXPECT_TRUE(showsWhole(page.Label6)) << page.Label6->text().toStdString();

        const auto startsShown = [&page](const char* when) {
            for (QLineEdit* slot : page.txtKeyID) {
                // The first letter is at the box's left edge, wherever the caret stands.
                if (!slot->text().isEmpty()) {
                    EXPECT_EQ(slot->cursorPositionAt(QPoint(slot->contentsRect().left() + 1, slot->height() / 2)), 0)
                        << when << " " << slot->objectName().toStdString();
                }
            }
        };
        addKey(page, QStringLiteral("K2"));
        addKey(page, QStringLiteral("GUIKEY1"));
        startsShown("added");
        // Entered, the slot selects its Key ID and still shows its start; left, it keeps showing it.
        QTest::mouseClick(page.txtKeyID[1], Qt::LeftButton);
        QTest::keyClick(page.txtKeyID[1], Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), page.txtKeyID[0]);
        EXPECT_EQ(page.txtKeyID[0]->selectedText(), QStringLiteral("K2          "));
        startsShown("entered and left");
        QTest::mouseClick(page.cmdRemoveFrom, Qt::LeftButton);
        startsShown("moved up");
        QTest::mouseClick(page.cmdSave, Qt::LeftButton);
        QTest::mouseClick(page.cmdDone, Qt::LeftButton);
        CrossKeyPage& again = openPage();
        ASSERT_EQ(again.txtKeyID[0]->text(), QStringLiteral("GUIKEY1     "));
        EXPECT_EQ(again.txtKeyID[0]->cursorPosition(), 0) << "loaded";
        QTest::mouseClick(again.cmdDone, Qt::LeftButton);
        frmDoors().unload();
    }
}

// Records, for each time the whole page paints, whether the keys with access were still to come.
class WholePaints : public QObject
{
public:
    explicit WholePaints(CrossKeyPage& page) : m_page(page) { page.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_page && event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect() == m_page.rect())
            beforeTheKeys.append(m_page.lstChanges->lines().isEmpty());
        return false;
    }
    QList<bool> beforeTheKeys;

private:
    CrossKeyPage& m_page;
};

TEST_F(CrossKeyPageTest, AccessShowsTheWholeWindowBeforeItCalculates)
{
    CrossKeyPage& page = openPage();
    addKey(page, QStringLiteral("K1"));
    QApplication::processEvents();
    const WholePaints paints(page);
    access(page);
    ASSERT_FALSE(page.lstChanges->lines().isEmpty());
    // The button paints only itself and what lies behind it; the page paints whole before the calculation.
    EXPECT_TRUE(paints.beforeTheKeys.contains(true));
}

TEST_F(CrossKeyPageTest, TheIcPinsStandOverTheirChambers)
{
    ps().hasControlKey = true;
    ps().controlKeyCuts = QStringLiteral("5555");
    auto& page = static_cast<FrmCrossKeyedIC&>(openPage());
    QTest::mouseClick(page.cmdPinning, Qt::LeftButton);
    const QFontMetricsF metrics(page.lblBottomPins->font());
    const qreal advance = metrics.horizontalAdvance(u'0');
    // All seven places, so that every pin count is covered, whichever labels a system shows.
    for (int chamber = 0; chamber < 7; ++chamber) {
        const qreal charCentre =
            page.lblBottomPins->x() + page.lblBottomPins->contentsRect().left() + (chamber + 0.5) * advance;
        for (const QLabel* pin : {page.XlblDrivePins[chamber], page.XlblControlPins[chamber]}) {
            const qreal pinCentre = pin->geometry().left() + pin->geometry().width() / 2.0;
            EXPECT_LE(std::abs(pinCentre - charCentre), advance / 4) << pin->objectName().toStdString();
            EXPECT_LE(QFontMetricsF(pin->font()).horizontalAdvance(u'J'), pin->contentsRect().width() + 0.5)
                << pin->objectName().toStdString();
        }
    }
}

TEST(CrossKeyedChartColors, EachCrossKeyHasItsColourAndAnEmptySlotNone)
{
    const CrossKeys keys{QString(), QStringLiteral("K2          "), QStringLiteral("K3          ")};
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K2          Store"), keys, false), report::color::green);
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K3          Store"), keys, true), report::color::magenta);
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K9          Store"), keys, false), report::color::blue);
    // Another program's spelling of a slot names the key all the same.
    const CrossKeys spelled{QStringLiteral("k2"), QStringLiteral("K3                ")};
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K2          Store"), spelled, false), report::color::magenta);
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K3          Store"), spelled, false), report::color::green);
}

class CrossKeyedChartTest : public CrossKeyPageTest
{
protected:
    CrossKeyPage& computedPage()
    {
        CrossKeyPage& page = openPage();
        addKey(page, QStringLiteral("K1"));
        addKey(page, QStringLiteral("K2"));
        QTest::mouseClick(page.cmdSave, Qt::LeftButton);
        access(page);
        return page;
    }
};

TEST_F(CrossKeyedChartTest, PrintsHeadingPinningAndBothSections)
{
    CrossKeyPage& page = computedPage();
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const printer::RecordedJob job = printer.endedJobs().first();
    const QStringList first = job.pages.first().textLines();
    const QString text = first.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("   Cross-Keyed Pinning Chart for North"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  Door Crosskeyed - D1 Hall")));
    EXPECT_TRUE(text.contains(QStringLiteral("_Pins ___0______1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bottom Pins     ") + page.lblBottomPins->text()));
    // Cross key 1 stands at column 56 beside the top wafer row.
    const auto keyLine = std::find_if(first.begin(), first.end(),
                                      [](const QString& l) { return l.mid(56, 12) == QLatin1String("K1          "); });
    EXPECT_NE(keyLine, first.end());
    EXPECT_TRUE(text.contains(QStringLiteral("     Master Keys with Access")));
    EXPECT_TRUE(text.contains(QStringLiteral("     Change Keys with Access")));
    // The page-number line stays on the page it ends, however short the paper.
    ASSERT_EQ(job.pages.size(), 1);
    const QStringList last = job.pages.last().textLines();
    EXPECT_TRUE(last.join(u'\n').contains(QStringLiteral("Page  %1").arg(job.pages.size())))
        << last.join(u'\n').toStdString();
    // The change key of cross key 1 prints in its colour.
    bool magentaK1 = false;
    for (const printer::RecordedPage& p : job.pages) {
        for (const printer::TextRun& run : p.texts) {
            if (run.text.mid(12, 2) == QLatin1String("K1") &&
                run.color == printer::Printer::fromWindowsColor(report::color::magenta))
                magentaK1 = true;
        }
    }
    EXPECT_TRUE(magentaK1);
}

TEST_F(CrossKeyedChartTest, KeepsEveryCharacterOnLetterAndA4)
{
    CrossKeyPage& page = computedPage();
    for (const QSizeF printable :
         {printer::RecordingBackend::kLetterPrintable, printer::RecordingBackend::kA4Printable}) {
        RecordingPrinter sheets(printable);
        QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
        ASSERT_EQ(sheets.endedJobs().size(), 1);
        EXPECT_EQ(pastTheRightEdge(sheets.endedJobs(), printable.width()), QStringList()) << printable.width();
    }
}

TEST_F(CrossKeyedChartTest, PrintsToAPdf)
{
    CrossKeyPage& page = computedPage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crosskey.pdf"));
    auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(path);
    auto previous = printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>(std::move(qprinter)));
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    printer::thePrinter().setBackend(std::move(previous));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(CrossKeyedChartTest, APrinterFailureAbortsTheWholeJob)
{
    CrossKeyPage& page = computedPage();
    printer.recorder().failAt(20);
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Check Printer Connection and retry."));
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

} // namespace
