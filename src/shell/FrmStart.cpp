#include "shell/FrmStart.h"

#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/CompanyData.h"
#include "shell/FrmFirst.h"
#include "shell/FrmLogon.h"
#include "shell/OpenDatabases.h"
#include "shell/SplashArt.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
int g_frameDelay = 30;
// The last picture stays as long as twenty-five frames of the animation.
constexpr int FinalWaitFrames = 25;
} // namespace

FrmStart::FrmStart() : ShowingNothingStored(QStringLiteral("frmStart"))
{
    setOfTheRun();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::px(7800), forms::px(6615));
    setStyleSheet(QStringLiteral("background: white"));
    picQuillon = forms::control(new QLabel(this), QString(), {0, 0, 7815, 6615});
    centerOnScreen();
}

void FrmStart::setFrameDelay(int milliseconds)
{
    g_frameDelay = milliseconds;
}

void FrmStart::showPicture(int number)
{
    picQuillon->setPixmap(QPixmap::fromImage(splash::frame(number)));
    picQuillon->repaint();
}

// A timed wait instead of a busy count: the same few seconds on any computer, and the window keeps
// painting meanwhile.
void FrmStart::wait(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void FrmStart::Form_Load()
{
    m_playing = true;
    showPicture(splash::StillFrame);
    QCoreApplication::processEvents();

    Help::install(*qApp);
    QString failure;
    bool locked = false;
    while (!openTheDatabase(&failure, &locked)) {
        // Another installation's long save: tried again, as the same lock a moment later is.
        if (locked && dialogs::MsgBox(failure, dialogs::vbRetryCancel | dialogs::vbExclamation) == dialogs::vbRetry)
            continue;
        m_playing = false;
        unload();
        if (locked)
            forms::End();
        else
            nav().startUpFailed(failure);
        return;
    }

    // Still empty here, so the caption is blank: an empty one would show the program's name instead.
    setWindowTitle(appTitle().isEmpty() ? QStringLiteral(" ") : appTitle());
    showForm();
    showPicture(splash::MeasureFrame);
    wait(g_frameDelay * 4);
    for (int number = splash::FirstFrame; number <= splash::LastFrame; ++number) {
        wait(g_frameDelay);
        showPicture(number);
    }
    wait(g_frameDelay * FinalWaitFrames);
    m_playing = false;

    std::optional<CompanyData> company;
    if (!readCompanyRow(&company)) {
        hideForm();
        unload();
        forms::End();
        return;
    }
    if (!company) {
        ps().isFirstRun = true;
        frmFirst();
        hideForm();
        unload();
        frmFirst().showForm();
        return;
    }
    ps().isFirstRun = false;
    hideForm();
    unload();
    frmLogon().showForm();
}

// Only a file that reads without a company row is a first start. A read that fails (another installation's
// long save holding the file past the wait) is said in the words of the start-up's look at the file, which
// names the file and what holds it, and may be tried again.
bool FrmStart::readCompanyRow(std::optional<CompanyData>* company)
{
    for (;;) {
        QString failure;
        if (holdCompanyTexts(company, &failure))
            return true;
        db::Database::check(ps().keyDbPath, {}, &failure);
        if (dialogs::MsgBox(failure, dialogs::vbRetryCancel | dialogs::vbExclamation) != dialogs::vbRetry)
            return false;
    }
}

void FrmStart::Form_QueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // The splash cannot be closed while it plays; start-up goes on to the logon.
    if (m_playing && mode == forms::UnloadMode::FormControlMenu)
        cancel = true;
}

FrmStart& frmStart()
{
    static forms::FormSlot<FrmStart> slot;
    return slot();
}
