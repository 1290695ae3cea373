#pragma once

#include <chrono>
#include <ctime>

namespace krbench {

// A moment on the wall clock and in the calling thread's processor time: everything a screen
// does runs on the main thread, and processor time holds still on a shared machine where wall
// time does not.
struct CpuStamp {
    std::chrono::steady_clock::time_point wall;
    double cpuMs = 0;

    static CpuStamp now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {std::chrono::steady_clock::now(),
                double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6};
    }
};

}  // namespace krbench
