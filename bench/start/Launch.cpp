// Starts one program on an X display and reports what its start cost:
//
//   launch [--settle-ms N] [--timeout-ms N] [--rest-ms N] -- program [args...]
//
// It watches the root window for the first top-level window to be mapped (the X server's own
// MapNotify event, so nothing is polled) and times it from just before the program was forked.
// As that event is seen it also reads the processor time (user and system) the program has used,
// with every process it started (its process group, and the children it has already waited
// for): unlike the wall time, that holds still on a busy machine. After the settle time it reads
// the program's resident memory, thread count and the shared libraries it has mapped, then ends
// the program's whole process group. One line goes to standard output:
//
//   mapped_ms=82.4 cpu_ms=61.0 rss_kb=141000 threads=26 libs=110 libs_mb=265.0
//
// With --rest-ms, the program is then left alone that long and the line goes on with what doing
// nothing cost it meanwhile: the times its main thread woke up (its voluntary context switches:
// each is a sleep of the event loop that something ended) and the processor time of all of it:
//
//   ... rest_wakeups=212 rest_cpu_ms=41.3
//
// Exit status 1 when the program ended or timed out before a window was mapped.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A field of /proc/PID/status, such as "VmRSS" (in kB) or "Threads"; -1 when absent.
long statusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// Shared libraries mapped into the process, and their size on disk.
void libraries(pid_t pid, long& count, double& megabytes) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> paths;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) {
            paths.insert(path);
        }
    }
    count = static_cast<long>(paths.size());
    megabytes = 0;
    for (const std::string& path : paths) {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0) {
            megabytes += static_cast<double>(info.st_size) / (1024.0 * 1024.0);
        }
    }
}

// The fields of /proc/PID/stat after the command (which may hold spaces and parentheses), the
// first being the state; empty when the process is gone.
std::vector<std::string> statFields(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    const auto close = line.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) {
        return fields;
    }
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    while (rest >> field) {
        fields.push_back(field);
    }
    return fields;
}

// Time on a processor, in milliseconds, of the live threads of a process: the scheduler's own
// account in nanoseconds (the user and system times of /proc/PID/stat come in 10 ms ticks).
double liveThreadsCpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) {
        return 0;
    }
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) {
            ns += onCpu;
        }
    }
    closedir(dir);
    return ns / 1e6;
}

// Processor time, user and system, in milliseconds, of the process group led by pid: each of its
// processes with all their threads, and the children they have waited for.
double groupCpuMs(pid_t pid) {
    // Counted from the state (field 3 of the file): 5 is the group, 14 and 15 user and system
    // time, 16 and 17 those of waited-for children, in clock ticks.
    constexpr size_t kGroup = 5 - 3;
    constexpr size_t kUser = 14 - 3;
    constexpr size_t kSystem = 15 - 3;
    constexpr size_t kChildrenUser = 16 - 3;
    constexpr size_t kChildrenSystem = 17 - 3;
    const double msPerTick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    double ms = 0;
    DIR* proc = opendir("/proc");
    if (!proc) {
        return -1;
    }
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long other = std::strtol(entry->d_name, &end, 10);
        if (other <= 0 || *end != '\0') {
            continue;
        }
        const std::vector<std::string> fields = statFields(pid_t(other));
        if (fields.size() <= kChildrenSystem ||
            std::strtol(fields[kGroup].c_str(), nullptr, 10) != pid) {
            continue;
        }
        // The ticks also hold threads that have ended, which the scheduler's account no longer
        // lists; whichever is more is nearer the truth.
        const double ticks = std::strtod(fields[kUser].c_str(), nullptr) +
                             std::strtod(fields[kSystem].c_str(), nullptr);
        ms += std::max(liveThreadsCpuMs(pid_t(other)), ticks * msPerTick);
        ms += (std::strtod(fields[kChildrenUser].c_str(), nullptr) +
               std::strtod(fields[kChildrenSystem].c_str(), nullptr)) *
              msPerTick;
    }
    closedir(proc);
    return ms;
}

// Times the thread (the main thread when tid is the process's id) gave up the processor to
// wait for something; -1 when it cannot be read.
long voluntarySwitches(pid_t pid, pid_t tid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) +
                         "/status");
    const std::string name = "voluntary_ctxt_switches:";
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, name.size(), name) == 0) {
            return std::strtol(line.c_str() + name.size(), nullptr, 10);
        }
    }
    return -1;
}

// Ends the program and whatever it started (it leads its own process group).
void endGroup(pid_t pid) {
    kill(-pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);  // helpers of the program that outlived it
}

}  // namespace

int main(int argc, char** argv) {
    int settleMs = 2000;
    int timeoutMs = 15000;
    int restMs = 0;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--settle-ms") == 0 && at + 1 < argc) {
            settleMs = std::atoi(argv[++at]);
        } else if (std::strcmp(argv[at], "--timeout-ms") == 0 && at + 1 < argc) {
            timeoutMs = std::atoi(argv[++at]);
        } else if (std::strcmp(argv[at], "--rest-ms") == 0 && at + 1 < argc) {
            restMs = std::atoi(argv[++at]);
        }
    }
    if (at + 1 >= argc) {
        std::fprintf(
            stderr,
            "usage: launch [--settle-ms N] [--timeout-ms N] [--rest-ms N] -- program [args]\n");
        return 2;
    }
    char** program = argv + at + 1;

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "launch: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts.
    if (xcb_generic_error_t* error = xcb_request_check(
            x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "launch: cannot watch the root window (%d)\n", error->error_code);
        std::free(error);
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(program[0], program);
        std::fprintf(stderr, "launch: cannot run %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }
    setpgid(pid, pid);

    double mappedMs = -1;
    double cpuMs = -1;
    pollfd watch{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mappedMs < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mappedMs < 0) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mappedMs = msSince(start);
                    cpuMs = groupCpuMs(pid);
                }
            }
            std::free(event);
        }
        if (mappedMs >= 0) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "launch: %s ended before showing a window\n", program[0]);
            return 1;
        }
        if (xcb_connection_has_error(x) || msSince(start) > timeoutMs) {
            std::fprintf(stderr, "launch: no window from %s\n", program[0]);
            endGroup(pid);
            return 1;
        }
        poll(&watch, 1, 50);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = statusField(pid, "VmRSS");
    const long threads = statusField(pid, "Threads");
    long libs = 0;
    double libsMb = 0;
    libraries(pid, libs, libsMb);
    std::printf("mapped_ms=%.1f cpu_ms=%.1f rss_kb=%ld threads=%ld libs=%ld libs_mb=%.1f", mappedMs,
                cpuMs, rss, threads, libs, libsMb);
    if (restMs > 0) {
        const long wokeBefore = voluntarySwitches(pid, pid);
        const double cpuBefore = groupCpuMs(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(restMs));
        const long wokeAfter = voluntarySwitches(pid, pid);
        const double cpuAfter = groupCpuMs(pid);
        std::printf(" rest_wakeups=%ld rest_cpu_ms=%.1f", wokeAfter - wokeBefore,
                    cpuAfter - cpuBefore);
    }
    std::printf("\n");
    endGroup(pid);
    xcb_disconnect(x);
    return 0;
}
