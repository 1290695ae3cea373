#include "Files/Files.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

// The main of every benchmark that needs nothing of its own: widgets on the offscreen
// platform, and a data root of the run's own so nothing touches the user's.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir data;
    files::setDataRoot(data.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
