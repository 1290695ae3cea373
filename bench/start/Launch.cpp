// Starts one program on an X display and reports what its start cost:
//
//   launch [--settle-ms N] [--timeout-ms N] -- program [args...]
//
// It watches the root window for the first top-level window to be mapped (the X server's own
// MapNotify event, so nothing is polled) and times it from just before the program was forked.
// After the settle time it reads the program's resident memory, thread count and the shared
// libraries it has mapped, then ends the program's whole process group. One line goes to
// standard output:
//
//   mapped_ms=82.4 rss_kb=141000 threads=26 libs=110 libs_mb=265.0
//
// Exit status 1 when the program ended or timed out before a window was mapped.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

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
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--settle-ms") == 0 && at + 1 < argc) {
            settleMs = std::atoi(argv[++at]);
        } else if (std::strcmp(argv[at], "--timeout-ms") == 0 && at + 1 < argc) {
            timeoutMs = std::atoi(argv[++at]);
        }
    }
    if (at + 1 >= argc) {
        std::fprintf(stderr, "usage: launch [--settle-ms N] [--timeout-ms N] -- program [args]\n");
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
    pollfd watch{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mappedMs < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mappedMs < 0) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mappedMs = msSince(start);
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
    endGroup(pid);
    xcb_disconnect(x);
    std::printf("mapped_ms=%.1f rss_kb=%ld threads=%ld libs=%ld libs_mb=%.1f\n", mappedMs, rss,
                threads, libs, libsMb);
    return 0;
}
