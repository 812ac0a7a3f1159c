// The desktop on Linux: an X server or a Wayland compositor named by the
// environment, watched by a signal while Qt connects, a terminal that may be
// reading, a session bus that may be missing, and an id for the desktop entry.

#include "application_id.h"
#include "display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// After Qt's headers: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// What the alarm says, set before it is armed: its handler may read nothing else.
const char* gAlarmText = nullptr;
std::size_t gAlarmSize = 0;
bool gAlarmSet = false;
struct sigaction gAlarmBefore {};
sigset_t gMaskBefore;

// A frozen server blocks Qt's connect for ever, in whichever call: only a
// signal gets the process out, and only write and _exit are safe there.
void SayAndLeave(int /*signal*/) {
    const char* text = gAlarmText;
    std::size_t left = gAlarmSize;
    while (left > 0) {
        const ssize_t n = write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
    _exit(EXIT_FAILURE);
}

itimerval After(std::chrono::milliseconds time) {
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(time.count() / 1000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(time.count() % 1000 * 1000);
    return timer;
}

// The accessibility bus address that the bus launcher puts on the X root window.
std::optional<std::string> ReadAccessibilityBus(xcb_connection_t* x, xcb_window_t root) {
    constexpr std::string_view kAtom = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, kAtom.size(), kAtom.data()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr),
        &std::free);
    if (!property || xcb_get_property_value_length(property.get()) <= 0) {
        return std::nullopt;
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}

// Whether the session bus was taken away, and the accessibility bus is to be found.
bool gBusToFind = false;

} // namespace

void SetAlarm(std::string_view message, std::chrono::milliseconds time) {
    gAlarmSet = true;
    gAlarmText = message.data();
    gAlarmSize = message.size();
    struct sigaction action {};
    action.sa_handler = SayAndLeave;
    sigfillset(&action.sa_mask);
    sigaction(SIGALRM, &action, &gAlarmBefore);
    // A mask inherited from whoever started the program would keep it waiting
    // for ever; the threads Qt starts take this one.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarm, &gMaskBefore);
    const itimerval timer = After(time);
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void CancelAlarm() {
    if (!gAlarmSet) {
        return;
    }
    gAlarmSet = false;
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &gAlarmBefore, nullptr);
    pthread_sigmask(SIG_SETMASK, &gMaskBefore, nullptr);
}

bool StandardErrorSeen() {
    return isatty(STDERR_FILENO) == 1;
}

// Qt's box is shown instead, where a display answers.
bool ShowPlatformBox(const std::string&, const std::string&, bool) {
    return false;
}

DisplayProbe SystemProbe() {
    DisplayProbe probe;
    probe.variable = EnvironmentVariable;
    probe.pluginInstalled = [](const std::string&) { return true; };
    return probe;
}

void DoWithoutSessionBus() {
    if (EnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // Qt looks at the root window only once it has a session bus.
    gBusToFind = !EnvironmentVariable("AT_SPI_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void FindAccessibilityBus() {
    if (!gBusToFind) {
        return;
    }
    gBusToFind = false;
    // On Wayland there is no root window to ask.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || x11->connection() == nullptr) {
        return;
    }
    if (const auto bus =
            ReadAccessibilityBus(x11->connection(), XDefaultRootWindow(x11->display()))) {
        qputenv("AT_SPI_BUS_ADDRESS", QByteArray::fromStdString(*bus));
    }
}

void IdentifyToDesktop() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}
