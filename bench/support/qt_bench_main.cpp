#include "support/application.h"

#include <benchmark/benchmark.h>

// The main of benchmarks that need windows or fonts.
int main(int argc, char** argv)
{
    benchsupport::Application app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
