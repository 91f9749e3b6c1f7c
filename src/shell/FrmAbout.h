#pragma once

#include "common/Idle.h"

#include <QLabel>
#include <QPushButton>

// The about window: the program's title, version and description, and a way to the system-information
// tool of this computer.
class FrmAbout : public forms::ShowingNothingStored<ActivityForm>
{
    Q_OBJECT

public:
    FrmAbout();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* Label1;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    // Starts the system-information tool named in the installation settings, or says it cannot.
    void StartSysInfo();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void keyPressEvent(QKeyEvent* event) override;
};

FrmAbout& frmAbout();
