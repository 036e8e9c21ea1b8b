#pragma once

#include "app/application.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark program: the application set up as the program sets it up, then
// every benchmark the command line selects.
inline int runBenchmarks(int argc, char** argv)
{
    QApplication app(argc, argv);
    configureApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
