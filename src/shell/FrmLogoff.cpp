#include "shell/FrmLogoff.h"

#include "common/Idle.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/InFront.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/vb/VbNumber.h"
#include "shell/FrmExit.h"

#include <QThread>

namespace {
int cancelPauseMs = 700;
} // namespace

FrmLogoff::FrmLogoff() : ShowingNothingStored(QStringLiteral("frmLogoff"))
{
    setWindowTitle(QStringLiteral("System Inactivity Detected"));
    setFixedDialogFrame();
    setFixedSize(forms::px(6000), forms::px(3600));
    setMouseTracking(true);

    Label1 = forms::label(this, QString(),
                          QStringLiteral("Corvanta has detected no activity for over Seven Minutes, You will be "
                                         "automatically Loged off and the program closed when the timer reaches 0:00. "
                                         "Typed work not yet saved will be saved first where it can be."),
                          {240, 120, 5520, 1560});
    QFont bold12 = Label1->font();
    bold12.setPointSize(12);
    bold12.setBold(true);
    Label1->setFont(bold12);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    lblTimeout = forms::label(this, QString(), QStringLiteral("2: 0 0"), {240, 1800, 5520, 600});
    QFont bold18 = lblTimeout->font();
    bold18.setPointSize(18);
    bold18.setBold(true);
    lblTimeout->setFont(bold18);
    lblTimeout->setStyleSheet(QStringLiteral("color: red"));
    lblTimeout->setAlignment(Qt::AlignCenter);

    CancelButton = forms::button(this, QString(), QStringLiteral("&Cancel"), {2250, 2700, 1500, 450});

    Timer1 = new QTimer(this);
    Timer1->setInterval(980);

    connect(Timer1, &QTimer::timeout, this, &FrmLogoff::Timer1_Timer);
    connect(CancelButton, &QPushButton::clicked, this, &FrmLogoff::CancelButton_Click);
    setCancelButtons({CancelButton});
    centerOnScreen();
}

void FrmLogoff::setCancelPause(int milliseconds)
{
    cancelPauseMs = milliseconds;
}

void FrmLogoff::Form_Load()
{
    countdownMinutes = 2;
    countdownTens = 0;
    countdownUnits = 0;
    Timer1->start();
    // Loaded to be shown at once over whatever is on the screen, a file dialog or a question included.
    dialogs::standOverTheFront(this);
}

void FrmLogoff::showCountdown()
{
    lblTimeout->setText(vb::str(countdownMinutes) + QLatin1Char(':') + vb::str(countdownTens) +
                        vb::str(countdownUnits));
}

void FrmLogoff::Timer1_Timer()
{
    showCountdown();
    if (--countdownUnits < 0) {
        countdownUnits = 9;
        --countdownTens;
    }
    if (countdownTens < 0) {
        countdownTens = 5;
        --countdownMinutes;
    }
    // Switched off while the warning shows: the count goes on, past 0:00, but ends nothing.
    if (!ps().isAutoLogoffOn) {
        restoreNormalCursor();
        return;
    }
    if (countdownMinutes == -1) {
        // Nobody is there to answer: what the windows hold typed is stored as Yes would store it.
        releaseDatabasesAndEnd(forms::Leaving::StoreUnasked);
        return;
    }
    showCountdown();
}

void FrmLogoff::mouseMoveEvent(QMouseEvent* event)
{
    Form::mouseMoveEvent(event);
    if (isUnloaded())
        return;
    Label1->setText(QStringLiteral(" Mouse Movement detected,  canceling Logoff"));
    // The pause holds the one thread on purpose, so the text is read before the warning goes.
    Label1->repaint();
    QThread::msleep(cancelPauseMs);
    ResetIdleTickCount();
    unload();
    restoreNormalCursor();
}

void FrmLogoff::CancelButton_Click()
{
    unload();
    restoreNormalCursor();
}

void FrmLogoff::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    Timer1->stop();
    // The window the operator was in stays in use; the main window, hidden by it, only comes back on screen.
    nav().showMainWindowBehind();
}

FrmLogoff& frmLogoff()
{
    static forms::FormSlot<FrmLogoff> slot;
    return slot();
}
