#pragma once

#include "common/Idle.h"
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

    QComboBox* cmbUser;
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

    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override { return cmdSave_Click(); }
    void dropTyping() override;

private:
    void FillProgramUserList();
    void PrepareNewProgramUser();
    void cmdAdd_Click();
    void promptForNewUser();
    // A new user without the prompt: after a save, or a write refused for an account gone elsewhere.
    void showStoredUser(qint16 programUserID);
    void startNewUserQuietly();
    void cmbUser_Click();
    void ckAK_Click();
    void cmdAutoLog_Click();
    // False when nothing was stored; the window has said why.
    bool cmdSave_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    std::array<QCheckBox*, 7> permissionBoxes() const;
    void clearPermissionBoxes();
    void enablePermissionBoxes(bool enabled);
    void showAutoLogState();
    qint16 heldID() const;
    // The name and the ticks on screen; the password boxes are typing whenever they hold anything.
    ProgramUserRights shownRights() const;
    // What the window now shows is what is stored, or a new user untouched: typing starts from here.
    void noteShown();

    qint16 maxProgramUserID = 1;
    bool isAddPromptSuppressed = true;
    // The held ID is the one a new user gets, not a stored account's.
    bool m_holdsNewUser = true;
    // The stored account the window shows, as read: a save compares it with the row as it is then.
    std::optional<programusers::FoundUser> m_shownUser;
    // The name and ticks as the window last showed them, before any typing.
    ProgramUserRights m_asShown;
};

FrmPermissions& frmPermissions();
