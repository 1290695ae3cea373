// What a whole day without a restart costs in memory: the app as main() starts it, against
// devservice, runs a courier's twelve-hour day on the manual clock (the day the Shift test
// walks), and its memory is read after the first hour and after the last:
//
//   bench_ShiftBench [--hours N] [--verbose]
//
// It prints the resident set and the heap in use (what the allocator has handed out and not
// had back) after hour 1 and after the last hour, and their ratios: a ratio of 1.00 is a day
// that piles nothing up. The heap in use is the finer figure: the resident set also moves with
// what the allocator keeps for later and what the system pages out. --verbose prints both after
// every hour.
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Core/FreedPages.h"
#include "DevService.h"
#include "LaunchedApp.h"
#include "ShiftDay.h"
#include "Walker.h"
#include "WebView/WebEngine.h"

#include <QApplication>
#include <QFile>

#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Memory {
    double residentMiB = 0;
    double heapMiB = 0;
};

Memory memoryNow() {
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                memory.residentMiB = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
            }
        }
    }
    memory.heapMiB = double(mallinfo2().uordblks) / (1024 * 1024);
    return memory;
}

int usage() {
    std::fprintf(stderr, "usage: bench_ShiftBench [--hours N] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int hours = 12;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
            hours = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            return usage();
        }
    }
    if (hours < 2) {
        return usage();
    }
    // The allocator as the app sets it.
    core::keepFreedPages();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("KR_AUDIO_OUTPUT")) {
        qputenv("KR_AUDIO_OUTPUT", "none");
    }
    web::prepareProcess();
    QApplication application(argc, argv);

    krtest::DevService service;
    if (!service.start()) {
        std::fprintf(stderr, "bench_ShiftBench: devservice did not start\n");
        return 1;
    }
    // A day on the manual clock on one connection, with few real seconds in it.
    service.setHeartbeat(3600, 25);
    clk::ManualClockScope clock;
    // The log goes nowhere: kept, its lines would be the one thing that grows all day.
    console::Silence quiet;
    krtest::LaunchedApp app;
    app.prepare();
    krtest::Walker walker{[&] { return app.window(); }, [&] { app.awaitAnswers(service); }};
    krtest::ShiftDay day(service, app, walker);
    const auto fail = [&] {
        std::fprintf(stderr, "bench_ShiftBench: %s\n", qPrintable(day.failure()));
        return 1;
    };
    if (!day.begin()) {
        return fail();
    }
    Memory first;
    Memory last;
    for (int hour = 0; hour < hours; ++hour) {
        if (!day.hour(hour)) {
            return fail();
        }
        last = memoryNow();
        if (hour == 0) {
            first = last;
        }
        if (verbose) {
            std::printf("hour %2d: resident %.1f MiB, heap in use %.1f MiB\n", hour + 1,
                        last.residentMiB, last.heapMiB);
        }
    }
    std::printf("after hour 1:   resident %.1f MiB, heap in use %.1f MiB\n", first.residentMiB,
                first.heapMiB);
    std::printf("after hour %d:  resident %.1f MiB, heap in use %.1f MiB\n", hours,
                last.residentMiB, last.heapMiB);
    std::printf("ratio (hour %d / hour 1): resident %.3f, heap in use %.3f\n", hours,
                last.residentMiB / first.residentMiB, last.heapMiB / first.heapMiB);
    app.tearDown(service);
    return 0;
}
