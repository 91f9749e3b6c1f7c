/*
 * Builds the log-on window and checks the typed name and password against the program users. On a
 * match, the user's name and permissions go into the program state, auto-logoff may be switched
 * on, the rights are applied, and the navigation's after-logon step takes over while this window
 * only hides. Three failed tries within one load end the program, and unloading this window ends
 * it in every case.
 */
#include "shell/FrmLogon.h"

#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "shell/Logon.h"
#include "shell/SplashArt.h"
#include "shell/TypingNotSaved.h"

FrmLogon::FrmLogon() : ShowingNothingStored(QStringLiteral("frmLogon"))
{
    setOfTheRun();
    setWindowTitle(QStringLiteral("Corvanta II  Log On"));
    setFixedSize(forms::px(4800), forms::px(5100));

    picLogo = forms::control(new QLabel(this), QString(), {240, 120, 4320, 1800});
    // The logo is the splash art's last frame, scaled to fit its box with its proportions kept.
    picLogo->setPixmap(QPixmap::fromImage(splash::frame(splash::LastFrame))
                           .scaled(forms::px(4320), forms::px(1800), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picLogo->setAlignment(Qt::AlignCenter);

    auto* prompt =
        forms::label(this, QString(), QStringLiteral("Enter your Log On Name and Password"), {240, 2040, 4320, 300});
    prompt->setAlignment(Qt::AlignCenter);

    forms::label(this, QString(), QStringLiteral("User Name"), {360, 2520, 1200, 300});
    txtUserName = forms::control(new QLineEdit(this), QStringLiteral("txtUserName"), {1560, 2490, 2880, 345});
    txtUserName->setMaxLength(50);

    forms::label(this, QString(), QStringLiteral("Password"), {360, 3060, 1200, 300});
    txtPassword = forms::control(new QLineEdit(this), QStringLiteral("txtPassword"), {1560, 3030, 2880, 345});
    txtPassword->setMaxLength(50);
    forms::makePasswordBox(txtPassword);

    cmdExit = forms::button(this, QString(), QStringLiteral("E&xit"), {600, 3960, 1500, 450});
    cmdLogon = forms::button(this, QString(), QStringLiteral("&Log On"), {2700, 3960, 1500, 450});

    forms::selectAllOnFocus(txtUserName);
    forms::selectAllOnFocus(txtPassword);
    connect(cmdLogon, &QPushButton::clicked, this, &FrmLogon::LogonCheck);
    // Enter in the password box logs on just as the button does.
    connect(txtPassword, &QLineEdit::returnPressed, this, &FrmLogon::LogonCheck);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    centerOnScreen();
}

void FrmLogon::Form_Load()
{
    // Reset on each load, so the three tries are counted per load.
    failedLogonCount = 0;
    ps().isCompanyInfoFromMain = false;
    prepareLogon();
}

void FrmLogon::Form_Activate()
{
    txtUserName->setFocus();
}

void FrmLogon::LogonCheck()
{
    std::optional<ProgramUserRights> rights;
    {
        // Scoped so the normal cursor is back before any message box appears.
        const BusyCursor busy;
        rights = findProgramUser(txtUserName->text(), txtPassword->text());
    }
    if (rights) {
        ps().currentUserName = rights->userName;
        ps().permCreateSystem = rights->createSystem;
        ps().permReadPrintPinning = rights->readPrintPinning;
        // Only users with the print-pinning right are asked; for others isAutoLogoffOn keeps
        // whatever value it already held.
        if (rights->readPrintPinning)
            ps().isAutoLogoffOn = dialogs::MsgBox(QStringLiteral("Activate Auto-Logoff Y/N?"), dialogs::vbYesNo,
                                                  QStringLiteral("Auto Logoff Feature")) == dialogs::vbYes;
        applyProgramUser(*rights);
        tellTypingNotSaved();
        // Hidden rather than unloaded, because unloading would end the program through
        // Form_Unload.
        hideForm();
        nav().showAfterLogon();
        return;
    }
    ++failedLogonCount;
    // The third wrong entry raises the count to 3, so the program ends after the message.
    if (failedLogonCount >= 3) {
        dialogs::MsgBox(QStringLiteral("Multiple Invalid Entries - Exiting Program"),
                        dialogs::vbOKOnly | dialogs::vbInformation, appTitle());
        forms::End();
        return;
    }
    dialogs::MsgBox(QStringLiteral("Invalid Entry, please check User Name and Password"),
                    dialogs::vbOKOnly | dialogs::vbInformation, appTitle());
    // Only the password is selected, so the next typing replaces it while the user name stays.
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void FrmLogon::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    // Leaving the logon window, also while it is hidden later in the run, ends the program.
    forms::End();
}

FrmLogon& frmLogon()
{
    static forms::FormSlot<FrmLogon> slot;
    return slot();
}
