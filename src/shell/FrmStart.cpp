#include "shell/FrmStart.h"

#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/forms/Controls.h"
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

FrmStart::FrmStart() : Form(QStringLiteral("frmStart"))
{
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
    if (!openTheDatabase(&failure)) {
        m_playing = false;
        unload();
        nav().startUpFailed(failure);
        return;
    }

    // Still empty here, so the caption is blank: an empty one would show the program's name instead.
    setWindowTitle(ps().appTitle.isEmpty() ? QStringLiteral(" ") : ps().appTitle);
    showForm();
    showPicture(splash::MeasureFrame);
    wait(g_frameDelay * 4);
    for (int number = splash::FirstFrame; number <= splash::LastFrame; ++number) {
        wait(g_frameDelay);
        showPicture(number);
    }
    wait(g_frameDelay * FinalWaitFrames);
    m_playing = false;

    const std::optional<CompanyData> company = readCompanyData();
    if (!company) {
        ps().isFirstRun = true;
        frmFirst();
        hideForm();
        unload();
        frmFirst().showForm();
        return;
    }
    ps().isFirstRun = false;
    applyCompanyData(*company);
    hideForm();
    unload();
    frmLogon().showForm();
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
