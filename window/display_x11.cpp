// The desktop on Linux: an X server or a Wayland compositor named by the
// environment, a session bus that may be missing, and an id for the desktop
// entry.

#include "application_id.h"
#include "display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// After Qt's headers: Xlib's macros would clash with Qt's names.
#include <X11/XKBlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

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

// How long a display has to answer before it is taken as gone. A local server
// answers in milliseconds, one forwarded over a slow school network in well
// under a second, one still starting in a second or two; much longer, and a
// pupil before an empty screen takes the program for broken.
constexpr std::chrono::seconds kAnswerTime{5};

// What `ask` says within `time`; nothing if it says nothing by then. A frozen
// server blocks the libraries' connects for ever, with no way to stop them
// from outside; so `ask` runs in a child process, killed at the deadline.
// Called before Qt starts threads.
std::optional<std::string> AskWithin(std::chrono::milliseconds time,
                                     const std::function<std::optional<std::string>()>& ask) {
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Out by _exit: the parent's buffers and exit handlers are not the child's.
        const auto said = ask();
        const std::string message = said ? '+' + *said : std::string();
        for (std::size_t sent = 0; sent < message.size();) {
            const ssize_t n = write(pipeEnds[1], message.data() + sent, message.size() - sent);
            if (n <= 0) {
                _exit(EXIT_FAILURE);
            }
            sent += static_cast<std::size_t>(n);
        }
        _exit(EXIT_SUCCESS);
    }
    close(pipeEnds[1]);
    std::string heard;
    bool ended = false; // the child closed its end: all it said is in
    if (child > 0) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        pollfd reading{pipeEnds[0], POLLIN, 0};
        std::array<char, 512> chunk{};
        while (!ended) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const int ready =
                poll(&reading, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                break;
            }
            const ssize_t n = read(pipeEnds[0], chunk.data(), chunk.size());
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            ended = n == 0;
            heard.append(chunk.data(), static_cast<std::size_t>(n));
        }
        kill(child, SIGKILL); // still blocked at the deadline, or already on its way out
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(pipeEnds[0]);
    if (!ended || heard.empty()) {
        return std::nullopt;
    }
    return heard.substr(1);
}

bool AnswersWithin(std::chrono::milliseconds time, const std::function<bool()>& probe) {
    return AskWithin(time, [&] { return probe() ? std::optional<std::string>("") : std::nullopt; })
        .has_value();
}

struct FdClose {
    int fd;
    ~FdClose() { close(fd); }
};

// A compositor is asked the least a client can ask, a sync on the display
// object, and answers with at least one event.
bool CompositorAnswers(const std::string& path) {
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
    const FdClose closing{fd};
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return false;
    }
    // Object 1 (the display), request 0 (sync) of 12 bytes, its callback made object 2.
    const std::array<std::uint32_t, 3> sync{1, 12U << 16U, 2};
    if (send(fd, sync.data(), sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
        return false;
    }
    std::array<std::uint32_t, 2> header{}; // an event's object, then its size and opcode
    return recv(fd, header.data(), sizeof header, MSG_WAITALL) ==
           static_cast<ssize_t>(sizeof header);
}

// The accessibility bus address that the bus launcher puts on the X root window.
std::optional<std::string> ReadAccessibilityBusOnX() {
    int screenNumber = 0;
    const XConnection x = ConnectX(EnvironmentVariable("DISPLAY").value_or(""), &screenNumber);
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
} // namespace

DisplayProbe SystemProbe() {
    DisplayProbe probe;
    probe.variable = EnvironmentVariable;
    probe.xAnswers = [](const std::string& display) {
        return AnswersWithin(kAnswerTime, [&] {
            int screen = 0;
            return ConnectX(display, &screen) != nullptr;
        });
    };
    probe.waylandAnswers = [](const std::string& socket) {
        return AnswersWithin(kAnswerTime, [&] { return CompositorAnswers(socket); });
    };
    probe.pluginInstalled = PlatformPluginInstalled;
    return probe;
}

void DoWithoutSessionBus() {
    if (EnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // Qt looks at the root window only once it has a session bus.
    if (!EnvironmentVariable("AT_SPI_BUS_ADDRESS")) {
        // Where Qt goes to Wayland, the X server is one the display check may
        // have found silent.
        if (const auto bus = AskWithin(kAnswerTime, ReadAccessibilityBusOnX)) {
            qputenv("AT_SPI_BUS_ADDRESS", QByteArray::fromStdString(*bus));
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

namespace {

// Raw key events: sent to whoever selects them on the root window, whatever
// window has the focus and whoever grabs the keyboard, and never for the
// server's own repeats.
bool SelectKeyStrokes(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (input == nullptr || !input->present) {
        return false;
    }
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    const auto select = [&] {
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection,
                              xcb_input_xi_select_events_checked(connection, root, 1, &mask.head)),
            &std::free);
        return error == nullptr;
    };
    if (select()) {
        return true; // Qt has already said which version it speaks
    }
    // Raw events came with version 2.0; Qt asks for none where it finds no use for it.
    std::free(xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 0), nullptr));
    return select();
}

} // namespace

bool WatchKeyStrokes() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr || x11->connection() == nullptr) {
        return false; // offscreen and the like send only what they are given
    }
    if (!SelectKeyStrokes(x11->connection(), XDefaultRootWindow(x11->display()))) {
        return false; // the server pairs each repeat with a release, which Qt flags
    }
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(x11->display(), True, &supported) && supported;
}

std::optional<NativePress> NativeKeyPress(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t") {
        return std::nullopt;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS) {
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        const bool sent = (event->response_type & 0x80) != 0;
        return NativePress{sent ? NativePress::Kind::Sent : NativePress::Kind::Delivered,
                           key->detail, key->time};
    }
    if (type != XCB_GE_GENERIC) {
        return std::nullopt;
    }
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_query_extension_reply_t* input =
        x11 != nullptr ? xcb_get_extension_data(x11->connection(), &xcb_input_id) : nullptr;
    if (input == nullptr || generic->extension != input->major_opcode ||
        generic->event_type != XCB_INPUT_RAW_KEY_PRESS) {
        return std::nullopt;
    }
    const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(message);
    return NativePress{NativePress::Kind::Stroke, raw->detail, raw->time};
}

void IdentifyToDesktop() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}
