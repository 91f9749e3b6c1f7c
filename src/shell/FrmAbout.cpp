/*
 * Builds the about window as a fixed-size dialog laid out in twips, showing the last splash frame,
 * the title, the version, the description, a support note, a disclaimer and two buttons. The
 * constructor only places the controls. Form_Load fills in the title and version texts when the
 * form loads. OK unloads the window, and Form_Unload then shows the main window. System Info hands
 * off to the tool named in the settings.
 */
#include "shell/FrmAbout.h"

#include "common/AppSettings.h"
#include "common/Navigation.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "shell/SplashArt.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QProcess>

namespace {
// Form_Load joins these three parts as "Version 2.0.0".
constexpr int majorVersion = 2;
constexpr int minorVersion = 0;
constexpr int revision = 0;

// A sunken rule 6960 twips wide and 30 high, starting 120 twips from the left at the given top;
// callers ignore the returned pointer because the parent owns the frame.
QFrame* horizontalLine(QWidget* parent, int top)
{
    auto* line = forms::control(new QFrame(parent), QString(), {120, top, 6960, 30});
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

FrmAbout::FrmAbout() : ShowingNothingStored(QStringLiteral("frmAbout"))
{
    setFixedDialogFrame();
    // 7200 by 4500 twips, converted to pixels by forms::px, the same unit every control position
    // below uses.
    setFixedSize(forms::px(7200), forms::px(4500));

    picIcon = forms::control(new QLabel(this), QString(), {240, 240, 1200, 1200});
    // The frame is scaled into a 1200-twip square with its aspect ratio kept, so a frame that is
    // not square still fits inside the label.
    picIcon->setPixmap(QPixmap::fromImage(splash::frame(splash::LastFrame))
                           .scaled(forms::px(1200), forms::px(1200), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lblTitle = forms::control(new QLabel(this), QString(), {1560, 240, 5400, 480});
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = forms::control(new QLabel(this), QString(), {1560, 780, 5400, 225});

    lblDescription = forms::label(
        this, QString(),
        QStringLiteral("Corvanta II can, on a network, provide reports on every key, user and door recorded in any of "
                       "several key systems.  With pinning charts and quick list reports you will have all the "
                       "information you need for any key, door or user with the click of a button.  "),
        {1560, 1125, 5400, 1170});
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    horizontalLine(this, 2400);
    Label1 =
        forms::label(this, QString(),
                     QStringLiteral("For technical support, contact the dealer from whom you obtained Corvanta II."),
                     {240, 2520, 6720, 420});
    Label1->setWordWrap(true);
    horizontalLine(this, 3000);

    lblDisclaimer = forms::label(this, QString(),
                                 QStringLiteral("Warning: this computer program is protected by copyright law and "
                                                "international treaties. Unauthorized reproduction or distribution of "
                                                "this program, or any portion of it, may result in civil and criminal "
                                                "penalties."),
                                 {240, 3120, 4920, 1200});
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = forms::button(this, QString(), QStringLiteral("&OK"), {5400, 3120, 1560, 405});
    cmdSysInfo = forms::button(this, QString(), QStringLiteral("&System Info..."), {5400, 3660, 1560, 405});
    cmdSysInfo->setAutoDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdOK});
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
    centerOnScreen();
}

void FrmAbout::Form_Load()
{
    // One text serves both the caption, prefixed "About ", and the large title label.
    const QString title = dialogs::defaultTitle();
    setWindowTitle(QStringLiteral("About ") + title);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(majorVersion).arg(minorVersion).arg(revision));
    lblTitle->setText(title);
}

void FrmAbout::StartSysInfo()
{
    // The setting is read on each press, so a tool path changed in the settings applies without
    // reopening the window.
    const QString tool = AppSettings::systemInfoTool();
    const QFileInfo file(tool);
    // The tool is started with an argument list of its own, never through a shell line, and only from a
    // full path: a relative one would start whatever lies in the program's current folder.
    const bool started = !tool.isEmpty() && file.isAbsolute() && file.isFile() && file.isExecutable() &&
                         QProcess::startDetached(file.absoluteFilePath(), {});
    // The cursor returns to normal before any message box, so the box is not answered under a
    // changed cursor.
    restoreNormalCursor();
    // An empty, relative, missing or non-executable path, or a failed start, all give this same
    // message.
    if (!started)
        dialogs::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), dialogs::vbOKOnly);
}

void FrmAbout::keyPressEvent(QKeyEvent* event)
{
    // OK is both the default and the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // click() runs through the clicked connection, so Return and Enter unload exactly as
        // pressing OK does.
        cmdOK->click();
        return;
    default:
        ActivityForm::keyPressEvent(event);
    }
}

void FrmAbout::Form_Unload(bool& cancel)
{
    // The unload is never cancelled; every close goes back to the main window.
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

FrmAbout& frmAbout()
{
    // A function-local static, built at the first call; every caller reaches the window through
    // it.
    static forms::FormSlot<FrmAbout> slot;
    return slot();
}
