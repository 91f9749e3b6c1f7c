#pragma once

#include "common/Idle.h"
#include "shell/Departments.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Lists the departments of the open key system and renames or deletes one of them, carrying the
// change into the patterns, the key users and the main window's cells.
class FrmDepartments : public ActivityForm
{
    Q_OBJECT

public:
    FrmDepartments();

    QLabel* Picture1;
    QListWidget* lstDepartment;
    QLineEdit* txtRename;
    QPushButton* cmdHelp;
    QPushButton* cmdDelete;
    QPushButton* cmdRename;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
    QLabel* HelpInfo;

    void ListDepartments();
    // The list afresh, in list mode: after a delete, or a write refused for a department gone elsewhere.
    void relist();
    void DeleteDepartment();
    // False when nothing was renamed; the window has said why, or the permission is missing.
    bool ApplyDepartmentRename();

    // Without the permission a rename stores nothing, so nothing typed here could be stored.
    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override { return ApplyDepartmentRename(); }
    // Names what Yes does, the department and its new name, and the window, as the form base's question does.
    QString storeQuestion() const override;
    // The departments of the system; listed again with the one picked and a rename typed kept.
    bool showWhatIsStored() override;

private:
    void cmdRename_Click();
    void startRename();
    void showListMode(bool listMode);
    // A rename refused for its department renamed or deleted elsewhere: a new name typed stays, for the next Save to
    // store as a department of its own; with nothing typed, the list of what there is comes back.
    void answerGoneDepartment();

    // The department the rename began with, as stored: the row the rename box shows.
    QString m_renaming;
    // The operator was told that m_renaming was renamed or deleted elsewhere.
    RenamedFrom m_renamedFrom = RenamedFrom::Listed;
};

FrmDepartments& frmDepartments();
