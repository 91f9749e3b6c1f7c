#pragma once

#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark that works with windows and the program state. The windows and the program
// state's databases go while the application object still exists: closed after it, they would reach
// into parts of Qt that are already gone.
inline int runWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::FormRegistry::instance().reset();
    resetProgramState();
    return 0;
}
