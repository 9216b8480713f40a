// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up benchmark: how long a program takes from exec until its window shows its first
// complete picture on the screen, and how much memory it held at its peak, for Rechnolo beside
// a bare Qt window. Run by hand (never by ctest); on a shared machine use enough runs.
//
//   startup-bench [--runs N] [--settle MS] [--pictures DIR] [PROGRAM...]
//
// --pictures writes each program's picture at rest to DIR/<name>.ppm, to see what was timed.
// Without programs it times rechnolo and bare-window from the folder it lies in. The last
// program is the baseline that the others are compared with.
//
// How it measures, from outside and the same for every program, with no hook in any of them:
// it starts its own Xvfb and watches the whole screen through the X DAMAGE extension (damage
// registered on the root window reports every drawing into any window on it). First each
// program is started once and left until nothing has been drawn for a while: the bounding box
// of all it drew and the pixels there are its picture at rest, which is what the user sees.
// Then the programs are started in turn, A B A B ..., so that the machine's changing load falls
// on all alike. The clock runs from just before fork and exec to the arrival of the damage
// event after which the screen holds exactly the picture at rest (the screen is read back after
// each burst of damage and compared). Then the program is killed and wait4 gives its peak
// resident set size, CPU time and minor page faults. The time to the first MapNotify of a
// top-level window is shown too.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// What to end when the benchmark gives up: the program under test and our X server.
pid_t runningProgram = -1;
pid_t runningServer = -1;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "startup-bench: %s\n", what.c_str());
    for (pid_t pid : {runningProgram, runningServer}) {
        if (pid <= 0) continue;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::exit(1);
}

// Interrupted (or its output cut off): the program and the server must not outlive us.
void onSignal(int signal) {
    for (pid_t pid : {runningProgram, runningServer})
        if (pid > 0) kill(pid, SIGKILL);
    _exit(128 + signal);
}

constexpr int screenWidth = 1280;
constexpr int screenHeight = 1024;

// An X server of our own, so that nothing else draws on the screen we watch.
class Xvfb {
  public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) fail("pipe failed");
        pid_ = fork();
        if (pid_ < 0) fail("fork failed");
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen =
                std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        runningServer = pid_;
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) fail("Xvfb did not start (is it installed?)");
        display_ = ":" + number;
    }
    ~Xvfb() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        runningServer = -1;
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_;
    std::string display_;
};

struct Box {
    int x0 = screenWidth, y0 = screenHeight, x1 = 0, y1 = 0; // empty until something is added
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(const xcb_rectangle_t& r) {
        x0 = std::max(0, std::min(x0, int(r.x)));
        y0 = std::max(0, std::min(y0, int(r.y)));
        x1 = std::min(screenWidth, std::max(x1, int(r.x) + int(r.width)));
        y1 = std::min(screenHeight, std::max(y1, int(r.y) + int(r.height)));
    }
};

struct Result {
    double mapMs = -1;
    double frameMs = -1;
    long peakRssKiB = 0;
    double cpuMs = 0;     // user and system time up to the kill
    long minorFaults = 0; // pages first touched, a large part of the system time
    int bursts = 0; // bursts of damage up to and including the complete picture
};

class Screen {
  public:
    explicit Screen(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) fail("cannot connect to " + display);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) fail("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const xcb_damage_damage_t id = xcb_generate_id(connection_);
        xcb_damage_create(connection_, id, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Screen() { xcb_disconnect(connection_); }

    // Waits up to timeoutMs for events; calls onDamage / onMap for each; false on timeout.
    template <class OnDamage, class OnMap>
    bool waitEvents(int timeoutMs, OnDamage onDamage, OnMap onMap) {
        xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_);
        if (!event) {
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            event = xcb_poll_for_event(connection_);
        }
        for (; event; event = xcb_poll_for_event(connection_)) {
            const int type = event->response_type & 0x7F;
            if (type == damageEvent_)
                onDamage(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area);
            else if (type == XCB_MAP_NOTIFY)
                onMap(*reinterpret_cast<xcb_map_notify_event_t*>(event));
            free(event);
        }
        if (xcb_connection_has_error(connection_)) fail("lost the X server");
        return true;
    }

    // Drops events until nothing has been drawn for quietMs.
    void settle(int quietMs) {
        while (waitEvents(quietMs, [](const xcb_rectangle_t&) {}, [](const xcb_map_notify_event_t&) {}))
            ;
    }

    std::vector<uint8_t> pixels(const Box& box) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(box.x0),
                          int16_t(box.y0), uint16_t(box.x1 - box.x0), uint16_t(box.y1 - box.y0),
                          ~0u),
            nullptr);
        if (!reply) fail("cannot read the screen back");
        const uint8_t* data = xcb_get_image_data(reply);
        std::vector<uint8_t> result(data, data + xcb_get_image_data_length(reply));
        free(reply);
        return result;
    }

  private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    int damageEvent_;
};

struct Program {
    std::string path;
    Box box;                      // where its picture at rest lies on the screen
    std::vector<uint8_t> picture; // and its pixels
    std::vector<Result> results;
};

pid_t start(const std::string& path) {
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    runningProgram = pid;
    return pid;
}

rusage stop(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    const bool reaped = wait4(pid, &status, 0, &usage) == pid;
    runningProgram = -1;
    if (!reaped) fail("wait4 failed");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) fail("cannot run the program");
    return usage;
}

// The program has ended by itself (it is not reaped, so that stop() still gets its usage).
bool ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

double ms(const timeval& t) {
    return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000;
}

// A start left to settle: the picture at rest.
void learnPicture(Screen& screen, Program& program, int settleMs) {
    const pid_t pid = start(program.path);
    Box box;
    const auto begin = Clock::now();
    bool drawn = false;
    // Until something was drawn and then nothing more for settleMs (at most 20 s in all).
    while (msSince(begin, Clock::now()) < 20000) {
        const bool any = screen.waitEvents(
            settleMs,
            [&](const xcb_rectangle_t& r) {
                box.add(r);
                drawn = true;
            },
            [](const xcb_map_notify_event_t&) {});
        if (!any && drawn) break;
        if (ended(pid)) fail(program.path + " ended by itself");
    }
    if (box.empty()) fail(program.path + " drew nothing");
    program.box = box;
    program.picture = screen.pixels(box);
    stop(pid);
    screen.settle(100);
}

Result timedStart(Screen& screen, const Program& program) {
    Result result;
    const auto begin = Clock::now();
    const pid_t pid = start(program.path);
    while (result.frameMs < 0) {
        bool damaged = false;
        const bool any = screen.waitEvents(
            200, [&](const xcb_rectangle_t&) { damaged = true; },
            [&](const xcb_map_notify_event_t& map) {
                if (result.mapMs < 0 && !map.override_redirect)
                    result.mapMs = msSince(begin, Clock::now());
            });
        if (!any && ended(pid)) fail(program.path + " ended by itself");
        if (!any && msSince(begin, Clock::now()) > 20000)
            fail(program.path + " did not show its picture at rest within 20 s");
        if (!damaged) continue;
        const auto arrived = Clock::now();
        ++result.bursts;
        if (screen.pixels(program.box) == program.picture) result.frameMs = msSince(begin, arrived);
    }
    const rusage usage = stop(pid);
    result.peakRssKiB = usage.ru_maxrss;
    result.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    result.minorFaults = usage.ru_minflt;
    screen.settle(100);
    return result;
}

// The picture at rest as a binary PPM (the screen's 32-bit pixels are B, G, R, unused).
void writePicture(const Program& program, const std::string& folder) {
    const std::string name = program.path.substr(program.path.rfind('/') + 1);
    const std::string file = folder + "/" + name + ".ppm";
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!out) fail("cannot write " + file);
    const int width = program.box.x1 - program.box.x0;
    const int height = program.box.y1 - program.box.y0;
    std::fprintf(out.get(), "P6\n%d %d\n255\n", width, height);
    for (std::size_t i = 0; i + 3 < program.picture.size(); i += 4) {
        const uint8_t rgb[3] = {program.picture[i + 2], program.picture[i + 1], program.picture[i]};
        std::fwrite(rgb, 1, 3, out.get());
    }
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const double frac = at - double(below);
    return below + 1 < values.size() ? values[below] * (1 - frac) + values[below + 1] * frac
                                     : values[below];
}

std::string folderOf(const char* self) {
    std::string path(self);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int settleMs = 1500;
    std::string pictures;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--settle" && i + 1 < argc) {
            settleMs = std::max(100, std::atoi(argv[++i]));
        } else if (arg == "--pictures" && i + 1 < argc) {
            pictures = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: %s [--runs N] [--settle MS] [--pictures DIR] [PROGRAM...]\n",
                         argv[0]);
            return 2;
        } else {
            programs.push_back({arg, {}, {}, {}});
        }
    }
    if (programs.empty()) {
        const std::string folder = folderOf(argv[0]);
        programs.push_back({folder + "/rechnolo", {}, {}, {}});
        programs.push_back({folder + "/bare-window", {}, {}, {}});
    }

    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(signal, onSignal);
    Xvfb server;
    // The programs see only our X server; a private runtime folder keeps Qt from warning.
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    char runtime[] = "/tmp/startup-bench-XXXXXX";
    if (!mkdtemp(runtime)) fail("cannot make a runtime folder");
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    // No session bus for any of them. Without one, libdbus in a bare Qt window would start a bus
    // of its own (dbus-launch) on its first start and time that, while the program names the
    // missing bus as "disabled:" itself: both now meet the same machine.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

    {
        Screen screen(server.display());
        screen.settle(300);
        for (auto& program : programs) {
            learnPicture(screen, program, settleMs);
            std::fprintf(stderr, "%s: picture at rest %dx%d at (%d, %d)\n", program.path.c_str(),
                         program.box.x1 - program.box.x0, program.box.y1 - program.box.y0,
                         program.box.x0, program.box.y0);
            if (!pictures.empty()) writePicture(program, pictures);
        }
        for (int run = 0; run < runs; ++run) {
            for (auto& program : programs) {
                program.results.push_back(timedStart(screen, program));
                const Result& r = program.results.back();
                std::fprintf(stderr,
                             "run %2d %-28s map %6.1f ms  frame %6.1f ms (%d bursts)  cpu %6.1f ms  "
                             "faults %5ld  peak %5.1f MiB\n",
                             run + 1, program.path.c_str(), r.mapMs, r.frameMs, r.bursts, r.cpuMs,
                             r.minorFaults, double(r.peakRssKiB) / 1024);
            }
        }
    }
    rmdir(runtime);

    std::printf("%d runs each, in turn; medians with the quartiles in brackets\n", runs);
    std::printf("%-30s %22s %26s %26s %22s %10s\n", "program", "to map (ms)",
                "to first frame (ms)", "peak RSS (MiB)", "CPU time (ms)", "faults");
    struct Summary {
        double map, frame, rss, cpu;
    };
    std::vector<Summary> summaries;
    for (const auto& program : programs) {
        std::vector<double> map, frame, rss, cpu, faults;
        for (const auto& r : program.results) {
            map.push_back(r.mapMs);
            frame.push_back(r.frameMs);
            rss.push_back(double(r.peakRssKiB) / 1024);
            cpu.push_back(r.cpuMs);
            faults.push_back(double(r.minorFaults));
        }
        summaries.push_back(
            {quantile(map, 0.5), quantile(frame, 0.5), quantile(rss, 0.5), quantile(cpu, 0.5)});
        std::printf("%-30s %7.1f [%5.1f..%5.1f] %9.1f [%5.1f..%5.1f] %10.1f [%5.1f..%5.1f] "
                    "%6.1f [%5.1f..%5.1f] %10.0f\n",
                    program.path.c_str(), quantile(map, 0.5), quantile(map, 0.25),
                    quantile(map, 0.75), quantile(frame, 0.5), quantile(frame, 0.25),
                    quantile(frame, 0.75), quantile(rss, 0.5), quantile(rss, 0.25),
                    quantile(rss, 0.75), quantile(cpu, 0.5), quantile(cpu, 0.25),
                    quantile(cpu, 0.75), quantile(faults, 0.5));
    }
    const Summary& base = summaries.back();
    for (std::size_t i = 0; i + 1 < programs.size(); ++i)
        std::printf("%s / %s: first frame %.2fx, peak RSS %.2fx (to map %.2fx, CPU time %.2fx)\n",
                    programs[i].path.c_str(), programs.back().path.c_str(),
                    summaries[i].frame / base.frame, summaries[i].rss / base.rss,
                    summaries[i].map / base.map, summaries[i].cpu / base.cpu);
    return 0;
}
