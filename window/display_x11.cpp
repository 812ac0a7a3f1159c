// The desktop on Linux: an X server or a Wayland compositor named by the
// environment, a session bus that may be missing, and an id for the desktop
// entry.

#include "application_id.h"
#include "display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// After Qt's headers: Xlib's macros would clash with Qt's names.
#include <X11/XKBlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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
        int screen = 0;
        return ConnectX(display, &screen) != nullptr;
    };
    probe.waylandAnswers = SocketAnswers;
    probe.pluginInstalled = PlatformPluginInstalled;
    return probe;
}

void DoWithoutSessionBus() {
    if (EnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // Qt looks at the root window only once it has a session bus.
    if (!EnvironmentVariable("AT_SPI_BUS_ADDRESS")) {
        if (const auto bus = AccessibilityBusOnX()) {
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
