#include "common/PasswordHash.h"
#include "navigation/ProgramNavigator.h"
#include "platform/forms/Application.h"
#include "platform/personnel/ReaderProcess.h"
#include "support/PrintServer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

// Window tests need one application object for the whole run; every test executable starts here.
int main(int argc, char** argv)
{
    // The personnel file is read by a copy of the running program: here, of the test executable.
    if (const std::optional<int> status = personnel::answerReadRequest(argc, argv))
        return *status;
    // The run keeps a settings file of its own, which the program writes (the page set-up): the user's own and
    // another run's stay as they are.
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    forms::Application app(argc, argv);
    // Before anything loads Qt's print support, which finds its print server once.
    QString printServerError;
    if (!PrintServer::setUpRun(&printServerError)) {
        fprintf(stderr, "%s\n", qPrintable(printServerError));
        return 1;
    }
    // Windows open one another as in the program.
    installProgramNavigator();
    PasswordHash::useLeastCostForTests();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    PrintServer::tearDownRun();
    return status;
}
