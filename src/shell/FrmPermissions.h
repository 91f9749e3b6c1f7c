#pragma once

#include "common/Idle.h"
#include "platform/forms/RowPicker.h"
#include "shell/ProgramUsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <optional>

// The program users window: lists the program users, adds, changes and deletes them with their
// passwords and seven permissions, and switches the inactivity log-off of the running program.
class FrmPermissions : public ActivityForm
{
    Q_OBJECT

public:
    FrmPermissions();

    forms::RowPicker* cmbUser;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirmPassword;
    QCheckBox* ckCS;
    QCheckBox* ckRP;
    QCheckBox* ckIK;
    QCheckBox* ckAEPU;
    QCheckBox* ckAEKU;
    QCheckBox* ckAK;
    QCheckBox* ckRR;
    QLineEdit* txtUserID; // hidden: the ProgramUserID that Save and Delete act on
    QPushButton* cmdAutoLog;
    QLabel* lblAutoLog;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

    // Without the permission Save stores nothing, so nothing typed here could be stored.
    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override { return cmdSave_Click(); }
    // Names what Yes does to the user shown: renames it, adds a new one, or saves its changes.
    QString storeQuestion() const override;
    // The program users: brought back, the window reads them again only when they were written since.
    // The name list and the user shown as stored now, keeping what was typed.
    bool showWhatIsStored() override;

private:
    void FillProgramUserList();
    void PrepareNewProgramUser();
    void cmdAdd_Click();
    void promptForNewUser();
    // After a save refused because another installation changed the account: the boxes not typed in show it as
    // now stored, the typed ones keep the typing for the next save to store over it. False when the account is
    // no longer there.
    bool keepTypingOverStoredUser(qint16 programUserID);
    // A new user without the prompt: after a save, or a write refused for an account gone elsewhere.
    void startNewUserQuietly();
    // Another line of the user list picked: the user shown is left first.
    void cmbUser_Click(int index);
    void showUser(const programusers::FoundUser& user);
    void ckAK_Click();
    void cmdAutoLog_Click();
    // False when nothing was stored; the window has said why.
    bool cmdSave_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    std::array<QCheckBox*, 7> permissionBoxes() const;
    void enablePermissionBoxes(bool enabled);
    void showAutoLogState();
    qint16 heldID() const;
    // The name and the ticks as Save stores them: those typed, and every other as the account was read.
    ProgramUserRights rightsToStore() const;

    qint16 maxProgramUserID = 1;
    bool isAddPromptSuppressed = true;
    // The stored account the window shows, as read: a save compares it with the row as it is then. None while a new
    // user is prepared, whose held number is the one it gets.
    std::optional<programusers::FoundUser> m_shownUser;
};

FrmPermissions& frmPermissions();
