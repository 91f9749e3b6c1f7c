#include "navigation/ProgramNavigator.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CorvantaII"));
    QApplication::setOrganizationName(QStringLiteral("CorvantaII"));
    // Windows come and go by the program's own rules; the run ends by End or when none is left.
    QApplication::setQuitOnLastWindowClosed(false);
    forms::FormRegistry::instance().setEndWhenNoWindow(true);
    installProgramNavigator();

    frmStart();
    if (forms::FormRegistry::instance().hasEnded())
        return 0;
    return QApplication::exec();
}
