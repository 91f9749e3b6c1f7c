#pragma once

#include "common/Idle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Every run starts here: the program user's name and password are checked, the permissions loaded,
// and the program goes on to the key-system chooser (or to creating the first system). Leaving this
// window in any way ends the program.
class FrmLogon : public forms::ShowingNothingStored<ActivityForm>
{
    Q_OBJECT

public:
    FrmLogon();

    QLabel* picLogo;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdExit;
    QPushButton* cmdLogon;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    void LogonCheck();

    int failedLogonCount = 0;
};

FrmLogon& frmLogon();
