#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

namespace benchsupport {

// The application of a benchmark that needs windows or fonts, on the given
// platform unless QT_QPA_PLATFORM names one; it also hands the command line
// to the benchmark library.
class Application : public QApplication {
public:
    Application(int& argc, char** argv, const char* platform = "offscreen")
        : QApplication(choosePlatform(platform, argc), argv)
    {
        benchmark::Initialize(&argc, argv);
    }

private:
    // Before QApplication reads the variable.
    static int& choosePlatform(const char* platform, int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArray(platform));
        return argc;
    }
};

} // namespace benchsupport
