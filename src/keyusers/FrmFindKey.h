#pragma once

#include "common/Idle.h"
#include "keyusers/FindSearches.h"
#include "keyusers/KeyUserLines.h"
#include "keyusers/KeyUserList.h"
#include "keyusers/KeyUserStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <vector>

// The find window: finds a key of the open system by its cuts, Key ID, serial number or description and
// shows it in the main window; finds the keys of a unit, a key user or a department for the key users
// window; and lists the doors for the door register.
class FrmFindKey : public ActivityForm
{
    Q_OBJECT

public:
    FrmFindKey();

    // Keys
    QLabel* Label1;
    QLineEdit* txtLabel;
    QPushButton* cmdFindLable;
    QLabel* Label6;
    QLineEdit* txtCuts;
    QPushButton* cmdFindCuts;
    QLabel* Label7;
    QLineEdit* txtSerial;
    QPushButton* cmdFindSerial;
    QLabel* Label4;
    QLineEdit* txtDescSearch;
    QListWidget* lstDescriptions;
    QPushButton* Command1;
    QPushButton* Command3;
    QLabel* HelpInfo;
    QPushButton* cmdExit;
    // Units and key users
    QLabel* Label8;
    QLineEdit* txtKeyUnit;
    QPushButton* Command2;
    QListWidget* lstKeyID;
    QLabel* Label2;
    QPushButton* cmdSearch;
    QLineEdit* txtUserSearch;
    QListWidget* lstUserList;
    QLabel* Label3;
    QListWidget* lstDepartment;
    QLabel* lblListLabel;
    QListWidget* lstKeys;
    // Doors
    QLabel* Label5;
    QPushButton* cmdDoorList;
    QLineEdit* txtDoorSearch;
    QListWidget* lstDoors;
    QListWidget* lstDDoors;

    void FindByCuts();
    void FindByLabel();
    void FindBySerial();
    void FindByDescription();
    void FillDescriptionList();
    void FillUserList();
    bool FillDoorList();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    // The keys, key users, units, departments and doors the searches look in: shown again or searching, the window
    // reads again each part of them whose tables were written since, and only those.
    bool showWhatIsStored() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showDescriptions();
    bool showHighestUnit();
    bool showKeyUsers();
    bool showDepartments();
    bool showKeysListed();

    void buildKeySearches();
    void buildUserLists();
    void buildDoorLists();
    void connectControls();

    void showFound(const FoundPattern* found, const QString& notFound);
    void findUnit();
    void openKeyInKeyUsers(const QString& keyId);
    void lstUserList_Click(QListWidgetItem* item);
    void lstDepartment_Click(QListWidgetItem* item);
    bool listKeysOfUser(const QString& userIdNumber);
    bool listKeysOfDepartment(const QString& department);
    void cmdDoorList_Click();
    void SelectDoor(QListWidgetItem* item);
    void openDoor(QListWidgetItem* item);
    void showDatabaseError(const QString& error);

    std::optional<std::vector<Door>> loadDoors(QString* error) const;

    // The patterns a search finds among, as stored: read again at a search when they moved since they were read.
    const SystemPatterns& searched();

    SystemPatterns m_system;
    db::TablesRead m_systemRead;
    // The descriptions the description list is made of.
    QStringList m_descriptions;
    KeyUserList m_keyUsers;
    KeyUserLines m_userLines;
    // Lists the keys of the key user or department last chosen again; none while nothing was chosen.
    std::function<bool()> m_listKeys;
    qint32 m_selectedDoorId = 0;
};

FrmFindKey& frmFindKey();
