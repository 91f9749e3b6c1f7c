#include "common/ProgramState.h"
#include "navigation/ProgramNavigator.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormRegistry.h"
#include "platform/personnel/ReaderProcess.h"
#include "shell/FrmStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The personnel file is read in a process of its own, started as this program with a request.
    if (const std::optional<int> status = personnel::answerReadRequest(argc, argv))
        return *status;

    forms::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CorvantaII"));
    QApplication::setOrganizationName(QStringLiteral("CorvantaII"));
    // Windows come and go by the program's own rules; the run ends by End or when none is left.
    QApplication::setQuitOnLastWindowClosed(false);
    forms::FormRegistry::instance().setEndWhenNoWindow(true);
    installProgramNavigator();

    frmStart();
    const int status = forms::FormRegistry::instance().hasEnded() ? 0 : QApplication::exec();
    // Every way out comes back here: each database closes now, while Qt's SQL driver is still loaded.
    resetProgramState();
    db::closeAllDatabases();
    return status;
}
