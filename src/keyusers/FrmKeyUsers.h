#pragma once

#include "common/Idle.h"
#include "keyusers/Assignments.h"
#include "keyusers/KeyUnitsPanel.h"
#include "keyusers/KeyUserLines.h"
#include "keyusers/KeyUserList.h"
#include "keyusers/KeyUserStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The key users window: the key users of the open key system with their records, the Key IDs of the
// system with the issue of units, and the assignment, return, loss and deletion of units, with the key
// receipt.
class FrmKeyUsers : public ActivityForm, public KeyUnitControls, private KeyUnitsPanel::Window
{
    Q_OBJECT

public:
    FrmKeyUsers();

    // Record band
    QLabel* Label5;
    QLineEdit* txtUserNumber;
    QLabel* Label2;
    QLineEdit* txtFirstName;
    QLabel* Label1;
    QLineEdit* txtLastName;
    QLineEdit* txtUserID;
    QCheckBox* ckEmployee;
    QLabel* lblTitle;
    QLineEdit* txtTitle;
    QLabel* Label8;
    QLineEdit* txtStatus;
    QLabel* lblDepartment;
    QComboBox* cmbDepartment;
    QLabel* lblphone;
    QLineEdit* txtWorkPhone;
    QLabel* lblExtention;
    QLineEdit* txtWorkExtention;
    QLabel* lblOtherPhone;
    QLineEdit* txtHomePhone;
    QPushButton* cmdAddUser;
    QPushButton* cmdNewUser;
    QPushButton* cmdShowKeys;
    // Key IDs and the issue of units (the unit side's controls come with their struct above)
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label7;
    QLabel* lblUserList;
    QListWidget* lstUserList;
    QLabel* picKT;
    // Key users and units
    QPushButton* cmdSearch;
    QLineEdit* txtUserSearch;
    QLabel* lblAllUsers;
    QListWidget* lstKeyHolders;
    QLabel* lblAssignedUsers;
    QPushButton* cmdDeleteUser;
    QPushButton* cmdHelp;
    QPushButton* cmdDone;

    // Shows the key users whose ID begins with userId and loads the one with exactly that ID (else the
    // first listed); the main window's key-holder lines hand a key user over so.
    void showKeyUser(const QString& userId);
    // Shows the window with the Key ID handed over as its search text; the Key ID becomes the current key
    // at the window's activation.
    void openKey(const QString& keyId);

    // The current key's Key ID as stored (12 characters); empty while no key is current.
    const QString& currentKeyId() const { return m_units->currentKeyId(); }
    // The Key ID and unit side of the window.
    KeyUnitsPanel& units() { return *m_units; }

    void FillKeyHolderList();
    void FillKeysOfHolder() override;
    // False when the departments could not be read, which the window has said.
    bool FillDepartmentCombo();
    // Stores the key user in the boxes; false after showing why it could not.
    bool SaveKeyHolder();
    // What the binding tells, while the program user may store key users at all.
    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the unit side asks of the window.
    void fillList(QListWidget* list, const std::function<void()>& fill) override;
    void showLines(QListWidget* list, std::vector<forms::ListLine> lines) override;
    void showDatabaseError(const QString& error) override;
    const KeyUser* keyUserWithId(const QString& userId) const override;
    ShownKeyUser shownKeyUser() const override;
    const std::vector<Assignment>& keysOfHolder() const override { return m_holderAssignments; }
    void refreshKeyUsers() override;
    QString systemName() const override;
    QImage receiptLogo() const override;

    void buildRecordBand();
    void bindRecord();
    void buildKeyBand();
    void buildListBand();
    void connectControls();

    // Record band
    bool cmdAddUser_Click();
    void cmdNewUser_Click();
    void cmdDeleteUser_Click();
    void refuseDeletingHolder();
    void cmdSearch_Click();
    void cmdShowKeys_Click();
    void lstKeyHolders_Click(QListWidgetItem* item);
    // Selects the list line of the key user the boxes show, or none, without loading it.
    void selectShownLine();
    void lstUserList_Click(QListWidgetItem* item);
    void txtFirstName_GotFocus();
    void lookUpEmployee(bool saveRun);
    bool reloadKeyUsers();
    // The key users, departments and Key IDs, and the current key's units: brought back or searched, the window reads
    // again each part of them whose tables were written since, and only those.
    // The lists and the shown key user as stored now, keeping what was typed and not saved; false when the key users
    // could not be read, which the window has said.
    bool showWhatIsStored() override;
    // The key users and their list as stored now, the line chosen and the shown key user kept; false when they
    // could not be read, which the window has said.
    bool showStoredKeyUsers();
    // A save was refused as the key user shown was changed elsewhere: it is shown as stored now, with the typing
    // over it, which the next save stores over that change.
    void showStoredUnderTyping();
    // A write was refused: the key users and the current key's units as stored now.
    void relistAfterRefusal();
    // The key user the store is handed: a typed box as typed, every other field as the row gave it, so that a
    // value longer than its box is not cut by a save of another field. Its UserID is the number in the hidden box.
    KeyUser typedKeyUser() const;
    // The boxes show a stored key user, whose save edits it.
    void showStoredKeyUser(const KeyUser& user);
    // The boxes show no stored key user: a new one is typed into them. What the emptied form keeps of the boxes
    // before it: New User keeps the phones and the Employee box; a save, and a delete or a key user gone, the
    // Employee box alone.
    enum class Emptying
    {
        NewUser,
        AsAfterSave,
    };
    void showEmptyForm(Emptying how);
    // The key user shown is gone: typing over it stays in the boxes as a new key user, else the form is emptied.
    void keepTypingAsNewKeyUser();
    // A save (stored or not) ends the search the ID narrowed the list to; true when the search box was emptied.
    bool endSearchForId(const QString& userId);
    void showIdRequired();
    // A new key user's save found the ID stored: says so and shows that key user.
    void showTakenId(const QString& userId);

    void setEditingEnabled(bool enabled);

    KeyUserList m_keyUsers;
    KeyUserLines m_holderLines;
    std::vector<Assignment> m_holderAssignments;
    // The row the window shows: the stored key user the record boxes were filled from, as read, or none (an empty
    // form, a new key user). A save under its ID edits it, and is refused when it was deleted or changed meanwhile in
    // a field the operator also typed over. A save with no stored key user shown, or with another ID typed, adds a
    // new one and never overwrites a key user stored under its ID.
    std::optional<KeyUser> m_shown;
    // The record boxes kept by each way of emptying the form, as the binding names them.
    QStringList m_keptByNewUser;
    QStringList m_keptByEveryEmptying;
    bool m_filling = false;
    // A double click assigned a unit and its mouse release is still to come.
    bool m_isUnitReleasePending = false;
    std::unique_ptr<KeyUnitsPanel> m_units;
};

FrmKeyUsers& frmKeyUsers();
