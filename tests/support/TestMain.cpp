#include "common/PasswordHash.h"
#include "navigation/ProgramNavigator.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests need one application object for the whole run; every test executable starts here.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Windows open one another as in the program.
    installProgramNavigator();
    PasswordHash::useLeastCostForTests();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
