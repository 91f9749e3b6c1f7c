/*
 * Shows the first-run notice: a heading, a red warning line, and a framed text that names the
 * administrator password from the settings and where the manual is. OK asks whether the logon
 * information was read. Only Yes goes on: it shows the company window, with the flag set to mark
 * it as not opened from the main window, and then closes this one.
 */
#include "shell/FrmFirst.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/FrmCompanyInfo.h"

#include <QDir>

FrmFirst::FrmFirst() : ShowingNothingStored(QStringLiteral("frmFirst"))
{
    setWindowTitle(QStringLiteral("Running Corvanta II for the First Time"));
    setFixedSize(forms::px(7800), forms::px(6600));

    // The heading font starts from the window's own font, only larger.
    QFont heading = font();
    heading.setPointSizeF(13.5);
    Label2 = forms::label(this, QString(), QStringLiteral("Welcome to Corvanta II"), {240, 180, 7320, 480});
    Label2->setFont(heading);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);

    // setFont gave Label2 its own copy of the font, so only Label3 gets the bold version of the
    // same 13.5 point font.
    heading.setBold(true);
    Label3 = forms::label(this, QString(), QStringLiteral("IMPORTANT!!!  PLEASE READ!!!"), {240, 780, 7320, 420});
    Label3->setFont(heading);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("color: red"));

    // A password missing from the settings is shown as an empty one.
    Label1 = forms::label(this, QString(), noticeText(AppSettings::adminPassword().value_or(QString())),
                          {240, 1320, 7320, 4320});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setStyleSheet(QStringLiteral("background: white; padding: 6px"));

    Command1 = forms::button(this, QString(), QStringLiteral("&OK"), {3300, 5850, 1200, 450});
    connect(Command1, &QPushButton::clicked, this, &FrmFirst::Command1_Click);
    centerOnScreen();
}

namespace {

// The manual of this installation is the help page F1 opens; the notice names where it really is.
QString manualPlace()
{
    // With no help page file, the sentence stops at the F1 key; otherwise the file's path follows,
    // written with the platform's separators.
    const QString file = Help::pageFile();
    if (file.isEmpty())
        return QStringLiteral("The Manual opens with the F1 function key.");
    return QStringLiteral("The Manual opens with the F1 function key and can be found at ") +
           QDir::toNativeSeparators(file);
}

} // namespace

QString FrmFirst::noticeText(const QString& password)
{
    // The password is placed between double quotes after the fixed account name, and the manual
    // sentence closes the text.
    return QStringLiteral(
               "   Congratulations on installing and running Corvanta II for the first time.  You will presently be "
               "prompted to enter your company's information for printing on reports.  All of this information is "
               "optional and update-able from within the Main Program.  After saving the information you will be "
               "prompted to Log On to the Corvanta Program.  The first time you log on you must use the default "
               "Administration Account for Corvanta.  The User Name for this account is ") +
           QStringLiteral("\"Administrator\"") + QStringLiteral(" and the password for this account is ") +
           QLatin1Char('"') + password + QLatin1Char('"') +
           QStringLiteral(
               " this is the only active account and it is suggested that you change the account name and password "
               "under Edit - Permissions once you have created the first Master Key System. If at any time you need "
               "help simply press the F1 function key to activate Context Sensitive Help throughout the entire "
               "program.  Clicking on a Help Button opens the Help window at the topic of the window you are in, "
               "and its Contents lead to every other topic.  ") +
           manualPlace();
}

void FrmFirst::Command1_Click()
{
    // Any answer but Yes leaves the notice open to be read again.
    if (dialogs::MsgBox(QStringLiteral("Did you read the Logon Information?"), dialogs::vbYesNo,
                        QStringLiteral("Read Logon Info")) != dialogs::vbYes)
        return;
    // The flag is cleared before the company window is shown, and this window unloads only after
    // that window is shown.
    ps().isCompanyInfoFromMain = false;
    frmCompanyInfo().showForm();
    unload();
}

FrmFirst& frmFirst()
{
    static forms::FormSlot<FrmFirst> slot;
    return slot();
}
