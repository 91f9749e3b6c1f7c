/*
 * Asks before the program ends, under a splash picture. OK, or an Enter that no button takes,
 * tries to end the run through releaseDatabasesAndEnd; Cancel, or closing the window, brings the
 * main window back. When another window's leaving rule keeps the operator there, this window goes
 * and that window is put back in front.
 */
#include "shell/FrmExit.h"

#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/InFront.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/forms/UnattendedStore.h"
#include "shell/SplashArt.h"
#include "shell/TypingNotSaved.h"

#include <QKeyEvent>

FrmExit::FrmExit() : ShowingNothingStored(QStringLiteral("frmExit"))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(forms::px(6600), forms::px(4200));

    Picture1 = forms::control(new QLabel(this), QString(), {1800, 120, 3000, 1800});
    Picture1->setPixmap(QPixmap::fromImage(splash::frame(splash::LastFrame))
                            .scaled(forms::px(3000), forms::px(1800), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Picture1->setAlignment(Qt::AlignCenter);

    Label1 = forms::label(this, QString(), QStringLiteral("Now Exiting Corvanta II"), {120, 2040, 6360, 900});
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setPointSizeF(27.75);
    serif.setBold(true);
    Label1->setFont(serif);
    Label1->setForegroundRole(QPalette::Highlight);
    Label1->setAlignment(Qt::AlignCenter);

    cmdCancel = forms::button(this, QString(), QStringLiteral("Cancel"), {1200, 3240, 1500, 450});
    cmdExit = forms::button(this, QString(), QStringLiteral("OK"), {3900, 3240, 1500, 450});
    // Enter presses the button that has the focus, as Space does.
    cmdCancel->setAutoDefault(true);
    cmdExit->setAutoDefault(true);

    connect(cmdExit, &QPushButton::clicked, this, &FrmExit::cmdExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmExit::cmdCancel_Click);
    setCancelButtons({cmdCancel});
    centerOnScreen();
}

void FrmExit::Form_Load()
{
    setWindowTitle(appTitle());
}

void FrmExit::cmdExit_Click()
{
    endOrStay();
}

void FrmExit::endOrStay()
{
    restoreNormalCursor();
    // True means the program has ended and nothing here remains to do.
    if (releaseDatabasesAndEnd())
        return;
    // The window stayed in was brought in front for its question and keeps the front; the main window comes back
    // under it (E&xit may have hidden it), and this window goes, as after Cancel.
    forms::Form* stayed = forms::FormRegistry::instance().stayedIn();
    nav().showMainWindow();
    if (forms::Form* shown = forms::FormRegistry::instance().activeForm(); shown && shown != stayed)
        dialogs::bringInFront(shown);
    unload();
    // When the window stayed in is this exit window itself, it is not shown again after its own
    // unload.
    if (stayed && stayed != this) {
        stayed->showForm();
        dialogs::bringInFront(stayed);
    }
}

void FrmExit::cmdCancel_Click()
{
    nav().showMainWindow();
    hideForm();
    unload();
}

void FrmExit::Form_QueryUnload(bool& cancel, forms::UnloadMode mode)
{
    Q_UNUSED(cancel)
    // Closing the window is a Cancel: the main window comes back, also when E&xit had hidden it.
    if (mode == forms::UnloadMode::FormControlMenu)
        nav().showMainWindow();
}

void FrmExit::keyPressEvent(QKeyEvent* event)
{
    // A focused auto-default button takes Enter itself, so this branch sees Enter only when no
    // button took it, and then acts as OK does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        endOrStay();
        return;
    }
    Form::keyPressEvent(event);
}

FrmExit& frmExit()
{
    static forms::FormSlot<FrmExit> slot;
    return slot();
}

bool releaseDatabasesAndEnd(forms::Leaving how)
{
    if (!forms::FormRegistry::instance().mayEndProgram(how))
        return false;
    // Reached only after the windows agreed to leave: what UnattendedStore::takeNotStored returns
    // goes to keepTypingNotSaved before the databases close.
    keepTypingNotSaved(forms::UnattendedStore::takeNotStored());
    ProgramState& s = ps();
    // Each database is closed only if it was opened; the settings database closes before the
    // key-system database.
    if (s.settingsDb)
        s.settingsDb->close();
    if (s.keyDb)
        s.keyDb->close();
    // Reached only after both closes, so the run ends with both databases released.
    forms::End();
    return true;
}
