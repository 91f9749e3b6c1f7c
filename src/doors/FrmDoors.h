#pragma once

#include "common/Idle.h"
#include "doors/DoorRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

// The door register of the open key system: one door at a time in the boxes at the top (label,
// location, description, hardware, keyed and cross-keyed), the keying of doors to change keys below,
// and the hand-offs to the cross-key page and to the door map window. A door is identified by its
// DoorID; the label box finds a door by its label, trailing blanks not counted.
class FrmDoors : public ActivityForm
{
    Q_OBJECT

public:
    FrmDoors();

    QLabel* lblDoorName;
    QComboBox* cmbDoorLabel;
    QLabel* Label7;
    QLabel* txtKeyedTo;
    QPushButton* cmdAttachMap;
    QLineEdit* txtDoorID;
    QLabel* Label1;
    QLineEdit* txtDoorLocation;
    QLabel* Label2;
    QLineEdit* txtDoorDescription;
    QLabel* Label8;
    QComboBox* cmbHardware;
    QLabel* Label10;
    QLineEdit* txtNumberofHardware;
    QLabel* Label9;
    QLineEdit* txtHardwareSpecs;
    QCheckBox* ckKeyed;
    QCheckBox* ckCrossKeyed;
    QPushButton* cmdViewXK;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QFrame* Line1;
    QLabel* Label4;
    QLineEdit* txtSearchKey;
    QLabel* Label3;
    QListWidget* lstKeyIDs;
    QLabel* Label5;
    QLineEdit* txtSearchDoor;
    QLabel* Label6;
    QListWidget* lstKeyedDoors;
    QListWidget* lstAllDoors;
    QPushButton* cmdHelp;
    QLabel* HelpInfo;
    QPushButton* cmdAssignTo;
    QPushButton* cmdRemoveFrom;
    QPushButton* cmdDone;

    // Shows the door whose label is in the label box; a label no door has leaves the boxes as they are
    // and shows no stored door.
    void LoadDoor();
    // Stores the door in the boxes; false after showing why it could not.
    bool SaveDoor();
    // Empties the door boxes and refills the lists.
    void RefreshDoorRegister();
    // A failed write said; a door or system gone elsewhere answered as every window answers it.
    void showWriteError(const QString& error);
    // False when the types could not be read.
    bool FillHardwareList();
    void CountHardwareType();
    // Shows the door of that DoorID (a hand-off from another window); false when no door has it.
    bool showDoor(qint32 doorId);
    // The DoorID of the stored door the boxes show, when the label box names it; 0 for none.
    qint32 shownDoorId() const { return namesShownDoor() ? m_shownDoor->doorId : 0; }
    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override;
    void dropTyping() override;
    QString storeQuestion() const override;
    // The doors, their cross keys and the Key IDs: brought back, the register reads again each of them whose tables
    // were written since, and only those.
    bool showWhatIsStored() override { return showChangedParts(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDoorBoxes();
    void buildKeying();
    void bindDoorBoxes();
    void cmbDoorLabel_Change();
    void enableCrossKeyBox();
    bool cmdSave_Click();
    void cmdDelete_Click();
    void cmdAttachMap_Click();
    void cmdViewXK_Click();
    void AssignDoorToKey();
    void UnassignDoor();
    void ShowDoorsForKey();
    // The doors keyed to the chosen Key ID; whether the system has any door, nothing when they cannot be read.
    std::optional<bool> fillKeyedDoors();
    // The doors keyed to the chosen Key ID, of the doors read.
    void listKeyedDoors(const std::vector<Door>& doors);
    // The lines whose label begins with the search text, letter case aside; all for an empty text. False when the
    // lines could not be read.
    bool fillKeyIdList(const QString& search);
    // The system's doors as stored now; nothing, with the reason said, when they cannot be read.
    std::optional<std::vector<Door>> readDoors();
    // The doors whose label begins with the search text, read now; false when they could not be read.
    bool fillDoorList(const QString& search);
    // The same, of the doors read: a refill reads the doors once and hands them to every list.
    void listDoors(const std::vector<Door>& doors, const QString& search);
    // A read that failed is said once, until a read of the doors succeeds again, so that a damaged or locked table
    // is not reported again at every letter typed, list refilled or return to the window.
    void sayReadFailure(const QString& error);
    // A save refused because another installation changed or deleted the door shown meanwhile: said, and the
    // typing kept.
    void answerRefusedSave(const QString& error);
    void show(const Door& door);
    // The door shown, as stored now, keeping what was typed; as the door shown from now on unless told otherwise.
    void showStoredDoor(const Door& door, bool isShownAsNow);
    // The boxes still hold the door they were filled from, but the label box names no stored door.
    void showNoStoredDoor();
    bool namesShownDoor() const;
    // Whether the door the label typed finds may replace the one the boxes were filled from.
    bool mayLeaveForLabel(const QString& label);
    // How typing over a door another installation changed or deleted meanwhile is kept. Found on the window's
    // return, it stays over the door as it was shown, so that its save is refused rather than stored over the
    // change unseen; told of the change by that refusal, the operator keeps it over the door as stored now, for
    // the next save to store, or as a new door when the door is gone.
    enum class ChangesElsewhere
    {
        Unseen,
        Told,
    };
    // The lists and the shown door as stored now, keeping what was typed and not saved; false when the doors could not
    // be read, which the window has said.
    bool showStoredChanges(ChangesElsewhere changes = ChangesElsewhere::Unseen);
    // The Key IDs as stored now, the one chosen kept while it is still listed.
    bool showStoredKeyIds();
    // The doors, their labels and hardware types and the doors keyed to the Key ID chosen as stored now, and the
    // shown door as above.
    bool showStoredDoors(ChangesElsewhere changes = ChangesElsewhere::Unseen);
    // RefreshDoorRegister's reads; false when one failed, which the window has said.
    bool refreshRegister();
    // Stores the door shown and loads it again; false when no stored door is shown afterwards.
    bool storeAndReload(bool store);

    // The stored door the boxes were filled from, as read: a save compares it with the row as it is then.
    std::optional<Door> m_shownDoor;
    // The label box's text before the change its handler is answering: what a pick from the list replaced.
    QString m_labelBefore;
    // The labels the label box was last filled with, in the doors' order.
    QStringList m_labelsListed;
    bool m_isReadFailureSaid = false;
};

FrmDoors& frmDoors();
// Whether the register is loaded, so that a hand-off does not load it twice.
bool isDoorRegisterLoaded();
