// Starts a program on the X display and watches, event-driven through XDamage, when its first
// window is mapped and when its first burst of drawing ends. Then, if asked, it plays user
// actions through XTest (--do click:X:Y, --do key:KEYSYM, --do type:TEXT) and times a last
// click to the end of the drawing of the window it opens. Prints one line of figures:
//   map_ms frame_ms peak_kib [click_to_frame_ms]
// Usage: window_watcher [--do ACTION]... [--click X Y] -- PROGRAM [ARGS...]

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - start).count();
}

// A burst of drawing ends when no damage has come for this long.
constexpr int quietMs = 250;
constexpr int giveUpMs = 15000;

struct Burst {
    Clock::time_point mapped;
    Clock::time_point lastDamage;
};

// Waits for the next top-level window to be mapped and for its drawing to go quiet.
std::optional<Burst> watchNextWindow(Display* display, int damageEvent)
{
    std::optional<Burst> burst;
    const auto deadline = Clock::now() + std::chrono::milliseconds(giveUpMs);
    bool damaged = false;
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const auto now = Clock::now();
            if (event.type == MapNotify && !burst) {
                burst = Burst{now, now};
                XDamageCreate(display, event.xmap.window, XDamageReportRawRectangles);
            } else if (event.type == damageEvent + XDamageNotify && burst) {
                burst->lastDamage = now;
                damaged = true;
            }
        }
        if (damaged && msSince(burst->lastDamage, Clock::now()) > quietMs)
            return burst;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, quietMs / 5);
    }
    return std::nullopt;
}

void clickAt(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
}

void press(Display* display, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
}

// Plays one user action and lets the program take it in.
void play(Display* display, const std::string& action)
{
    const auto colon = action.find(':');
    const std::string kind = action.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : action.substr(colon + 1);
    if (kind == "click") {
        const auto second = rest.find(':');
        clickAt(display, std::atoi(rest.c_str()), std::atoi(rest.c_str() + second + 1));
    } else if (kind == "key") {
        press(display, XStringToKeysym(rest.c_str()));
    } else if (kind == "type") {
        for (const char c : rest)
            press(display, XStringToKeysym(std::string(1, c).c_str()));
    }
    XSync(display, False);
    usleep(60'000);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

long peakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    int arg = 1;
    std::optional<std::pair<int, int>> click;
    std::vector<std::string> actions;
    for (;;) {
        if (arg + 1 < argc && std::strcmp(argv[arg], "--do") == 0) {
            actions.emplace_back(argv[arg + 1]);
            arg += 2;
        } else if (arg + 2 < argc && std::strcmp(argv[arg], "--click") == 0) {
            click = std::pair{std::atoi(argv[arg + 1]), std::atoi(argv[arg + 2])};
            arg += 3;
        } else {
            break;
        }
    }
    if (arg < argc && std::strcmp(argv[arg], "--") == 0)
        ++arg;
    if (arg >= argc) {
        std::fprintf(stderr, "usage: window_watcher [--click X Y] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0, xtest = 0, major = 0, minor = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtest, &xtest, &major, &minor)) {
        std::fprintf(stderr, "window_watcher: needs an X display with DAMAGE and XTEST\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    const auto first = watchNextWindow(display, damageEvent);
    if (!first) {
        std::fprintf(stderr, "window_watcher: no window drawn\n");
        kill(child, SIGKILL);
        return 1;
    }
    std::printf("%.2f %.2f %ld", msSince(start, first->mapped), msSince(start, first->lastDamage),
                peakResidentKib(child));
    for (const std::string& action : actions)
        play(display, action);
    if (click) {
        XTestFakeMotionEvent(display, -1, click->first, click->second, 0);
        XSync(display, False);
        const auto clicked = Clock::now();
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        const auto next = watchNextWindow(display, damageEvent);
        std::printf(" %.2f", next ? msSince(clicked, next->lastDamage) : -1.0);
    }
    std::printf("\n");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
