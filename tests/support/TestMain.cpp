#include "common/PasswordHash.h"
#include "navigation/ProgramNavigator.h"
#include "platform/personnel/ReaderProcess.h"
#include "support/PrintServer.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

// Window tests need one application object for the whole run; every test executable starts here.
int main(int argc, char** argv)
{
    // The personnel file is read by a copy of the running program: here, of the test executable.
    if (const std::optional<int> status = personnel::answerReadRequest(argc, argv))
        return *status;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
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
