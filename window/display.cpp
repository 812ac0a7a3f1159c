#include "display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#ifndef Q_OS_WIN
// After Qt's headers: Xlib's macros would clash with Qt's names.
#include <X11/XKBlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The platforms Qt will try, most wanted first, without their options.
std::vector<std::string> Platforms(const DisplayProbe& probe) {
    std::vector<std::string> platforms;
    if (const auto asked = probe.variable("QT_QPA_PLATFORM")) {
        std::istringstream list(*asked);
        for (std::string item; std::getline(list, item, ';');) {
            if (!item.empty()) {
                platforms.push_back(item.substr(0, item.find(':')));
            }
        }
        return platforms;
    }
    if (probe.variable("DISPLAY")) {
        platforms.emplace_back("xcb");
    }
    if (probe.variable("WAYLAND_DISPLAY")) {
        platforms.emplace_back("wayland");
    }
    return platforms;
}

// Where a Wayland client looks for its compositor.
std::string WaylandSocket(const DisplayProbe& probe) {
    const std::string name = probe.variable("WAYLAND_DISPLAY").value_or("wayland-0");
    if (name.front() == '/') {
        return name;
    }
    return probe.variable("XDG_RUNTIME_DIR").value_or("") + '/' + name;
}

bool Answers(const std::string& platform, const DisplayProbe& probe) {
    if (platform == "xcb") {
        return probe.xAnswers(probe.variable("DISPLAY").value_or(""));
    }
    if (platform.starts_with("wayland")) {
        return probe.waylandAnswers(WaylandSocket(probe));
    }
    return true; // offscreen and the like need no server
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

#ifndef Q_OS_WIN
struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

XConnection ConnectX(const std::string& display, int* screen) {
    XConnection connection(xcb_connect(display.empty() ? nullptr : display.c_str(), screen));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return nullptr;
    }
    return connection;
}

bool SocketAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answered =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answered;
}

// The accessibility bus address that the bus launcher puts on the X root window.
std::optional<std::string> AccessibilityBusOnX() {
    int screenNumber = 0;
    const XConnection x = ConnectX(Variable("DISPLAY").value_or(""), &screenNumber);
    if (!x) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    constexpr std::string_view kAtom = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x.get(), xcb_intern_atom(x.get(), 1, kAtom.size(), kAtom.data()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            x.get(),
            xcb_get_property(x.get(), 0, screens.data->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
            nullptr),
        &std::free);
    if (!property || xcb_get_property_value_length(property.get()) <= 0) {
        return std::nullopt;
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}
#endif

} // namespace

DisplayState CheckDisplay(const DisplayProbe& probe) {
#ifdef Q_OS_WIN
    // Windows always has its desktop; no variable names it.
    static_cast<void>(probe);
    return DisplayState::Usable;
#else
    const std::vector<std::string> platforms = Platforms(probe);
    if (platforms.empty()) {
        return DisplayState::Missing;
    }
    for (const std::string& platform : platforms) {
        if (Answers(platform, probe)) {
            return DisplayState::Usable;
        }
    }
    return DisplayState::Unreachable;
#endif
}

DisplayProbe SystemProbe() {
    DisplayProbe probe;
    probe.variable = Variable;
#ifndef Q_OS_WIN
    probe.xAnswers = [](const std::string& display) {
        int screen = 0;
        return ConnectX(display, &screen) != nullptr;
    };
    probe.waylandAnswers = SocketAnswers;
#endif
    return probe;
}

std::string DisplayMessage(DisplayState state, const DisplayProbe& probe) {
    if (state == DisplayState::Missing) {
        return "tolverane : aucun écran graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY "
               "sont vides).\n"
               "tolverane: no graphical display is available.\n";
    }
    std::string named;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const auto value = probe.variable(name)) {
            named += (named.empty() ? "" : ", ") + std::string(name) + '=' + *value;
        }
    }
    return "tolverane : l'écran graphique ne répond pas (" + named +
           ").\n"
           "tolverane: the graphical display does not answer (" +
           named + ").\n";
}

void DoWithoutSessionBus() {
#ifndef Q_OS_WIN
    if (Variable("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // Qt looks at the root window only once it has a session bus.
    if (!Variable("AT_SPI_BUS_ADDRESS")) {
        if (const auto bus = AccessibilityBusOnX()) {
            qputenv("AT_SPI_BUS_ADDRESS", QByteArray::fromStdString(*bus));
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

void UseDetectableAutoRepeat() {
#ifndef Q_OS_WIN
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (Display* display = x11->display()) {
            Bool supported = False;
            XkbSetDetectableAutoRepeat(display, True, &supported);
        }
    }
#endif
}
