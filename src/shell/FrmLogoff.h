#pragma once

#include "platform/forms/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

// The inactivity warning: counts down two minutes and ends the program unless the mouse moves over
// it or it is cancelled.
class FrmLogoff : public forms::ShowingNothingStored<forms::Form>
{
    Q_OBJECT

public:
    FrmLogoff();

    QLabel* Label1;
    QLabel* lblTimeout;
    QPushButton* CancelButton;
    QTimer* Timer1;

    // One count-down step; Timer1 calls it every 980 ms.
    void Timer1_Timer();

    // How long the cancelling text stays on screen before the warning closes (tests shorten it).
    static void setCancelPause(int milliseconds);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void CancelButton_Click();
    void showCountdown();

    qint16 countdownMinutes = 0;
    qint16 countdownTens = 0;
    qint16 countdownUnits = 0;
};

FrmLogoff& frmLogoff();
