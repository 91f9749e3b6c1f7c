#pragma once

#include "doors/AccessList.h"
#include "doors/CrossKeyPinning.h"
#include "doors/CrossKeyStore.h"
#include "platform/forms/Form.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>

// The cross-key page of one door: up to six change keys in the slots, stored in the door's `CrossKeyed`
// row by Save (which keys the door to the first), the pinning of a cylinder that opens for them and the
// grand master, the keys with access, and the cross-keyed pinning chart. The standard page and the IC
// Core 23 page differ in their pin rows, their chart and a few reactions.
class CrossKeyPage : public forms::Form
{
    Q_OBJECT

public:
    QLabel* lblDoorName;
    QLineEdit* txtDoorLabel;
    QLabel* lblDoor;
    QLineEdit* txtDoorLocation;
    QLabel* Label2;
    QLineEdit* txtDoorDescription;
    QLabel* lblPrintedOnly;
    QLabel* Label1;
    QListWidget* lstKeyIDs;
    QLabel* Label8;
    // Slots 1 to 6 at indices 0 to 5.
    std::array<QLineEdit*, kCrossKeySlots> txtKeyID;
    QPushButton* cmdAssignTo;
    QPushButton* cmdRemoveFrom;
    QLabel* Label6;
    // Wafer row 0 (the lowest) to 5; row 5 is never shown.
    std::array<QLabel*, kWaferRows> lblTopPins;
    QLabel* Label5;
    QLabel* lblBottomPins;
    QLabel* Label3;
    AccessList* lstChanges;
    QLabel* Label4;
    AccessList* lstMasterSort;
    QLabel* Label7;
    AccessList* lstAllCuts;
    QPushButton* cmdPinning;
    QPushButton* cmdAccess;
    QPushButton* cmdSave;
    QPushButton* cmdHelp;
    QPushButton* cmdPrint;
    QPushButton* cmdDone;
    QLabel* Label9;
    QLabel* Picture1;

    // Fills the page for the door as stored and shows it; false when the operator stayed with the slots typed for
    // another, or the door could not be read, which has been said.
    bool showDoor(qint32 doorId);
    qint32 doorId() const { return m_doorId; }
    CrossKeys slotTexts() const;

    void AddCrossKey();
    void RemoveCrossKey();
    // Stores the slots; false after showing why it could not.
    bool SaveCrossKeys();
    // Each false when what it works from could not be read, which has been said.
    bool CalcCrossKeyPinning();
    bool CalcKeysWithAccess();
    void PrintChart();

protected:
    CrossKeyPage(const QString& name, bool isIcCore);

    void Form_Load() override;
    bool storeTyping() override { return SaveCrossKeys(); }
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The change keys, the door's texts and slots, and what is worked out from their cuts (the pinning, the keys with
    // access), each a part read again only when what it read was written: shown as stored, the texts and slots typed
    // kept.
    bool showWhatIsStored() override { return showChangedParts(); }

    // The control and driver pins of an IC page; nothing on a standard page.
    virtual void showIcPins(const ::CrossKeyPinning&, int /*pinCount*/) {}
    virtual QString driverPinsText() const { return QString(); }
    virtual QString controlPinsText() const { return QString(); }

    const bool m_isIcCore;

private:
    void cmdAccess_Click();
    void slotChanged();
    // The change keys of the system as stored now, the lines that did not change kept with the line chosen.
    bool showStoredKeyIds();
    // The door's texts and slots as stored now, the typing kept; what was worked out from slots that changed is worked
    // out again.
    bool showStoredDoor();
    // The pinning, or the keys with access, shown again for the slots as they stand and the keys as stored; nothing
    // when neither is shown.
    bool showWorkedOut(bool isAccessShown);
    // The pinning of the slots as they stand; the pin rows are shown to users who may read pinning.
    std::optional<::CrossKeyPinning> pinSlots();
    // The door's texts as stored now, a text typed over for the print kept; false when the door could not be read,
    // which has been said.
    bool showDoorTextsAsStored();

    qint32 m_doorId = 0;
    // The door's texts as last shown: a box that still holds its text takes the stored one when the door is read
    // again; one typed over keeps the typing, which only the print takes.
    struct DoorTexts
    {
        QString label;
        QString description;
        QString location;
    };
    DoorTexts m_shownDoor;
    // The slot (1 to 6) that had the focus last; 0 for none.
    int m_focusedKeySlot = 0;
    QImage m_logo;
};

// Cross Keyed Doors of standard and angled-cut systems.
class FrmCrossKeyed : public CrossKeyPage
{
    Q_OBJECT

public:
    FrmCrossKeyed();
};

// Cross Keyed Doors for IC Core 23, with the driver and control pins over the wafers.
class FrmCrossKeyedIC : public CrossKeyPage
{
    Q_OBJECT

public:
    FrmCrossKeyedIC();

    std::array<QLabel*, 7> XlblDrivePins;
    std::array<QLabel*, 7> XlblControlPins;

protected:
    void showIcPins(const ::CrossKeyPinning& pinning, int pinCount) override;
    QString driverPinsText() const override;
    QString controlPinsText() const override;
};

FrmCrossKeyed& frmCrossKeyed();
FrmCrossKeyedIC& frmCrossKeyedIC();

// Loads the page the open system needs (the IC page when it has a control key), hands it the door and
// shows it.
void openCrossKeyPage(qint32 doorId);
