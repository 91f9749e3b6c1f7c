#pragma once

#include "platform/forms/Form.h"

#include <QLabel>
#include <QPushButton>

// Asks before the program ends; OK releases the settings and key-system databases and ends the run,
// Cancel goes back to the main window.
class FrmExit : public forms::ShowingNothingStored<forms::Form>
{
    Q_OBJECT

public:
    FrmExit();

    QLabel* Picture1;
    QLabel* Label1;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdExit_Click();
    void cmdCancel_Click();
    // Ends the program, unless the operator chose to stay in a window asked about: then the exit is over.
    void endOrStay();
};

FrmExit& frmExit();

// Every open window's leaving rule first (asked, or stored unasked at the log-off); then closes the settings
// and key-system databases and ends the program. False when the operator chose to stay in a window.
bool releaseDatabasesAndEnd(forms::Leaving how = forms::Leaving::Ask);
