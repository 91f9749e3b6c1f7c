#pragma once

#include "CheckRun.h"
#include "common/ProgramState.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormRegistry.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark that works with windows and the program state. The windows and the program
// state's databases go while the application object still exists: closed after it, they would reach
// into parts of Qt that are already gone. Its exit code is 1 when a benchmark failed.
inline int runWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    const int exitCode = runBenchmarks(argc, argv);
    forms::FormRegistry::instance().reset();
    resetProgramState();
    return exitCode;
}
