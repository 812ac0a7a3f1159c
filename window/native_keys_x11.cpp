// Keys on X: each key's own strokes, asked of the server through the input
// extension, and the presses as the server delivers them. Telling repeats from
// strokes is HeldKeys' job. The extension's library is loaded only on X, where
// it is used: elsewhere every start would map it for nothing.

#include "native_keys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// After Qt's headers: Xlib's macros would clash with Qt's names.
#include <X11/XKBlib.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct XInput {
    xcb_extension_t* id;
    decltype(&xcb_input_xi_select_events_checked) selectEvents;
    decltype(&xcb_input_xi_query_version) queryVersion;
    decltype(&xcb_input_xi_query_version_reply) queryVersionReply;
};

// Null where the library or one of its symbols is missing: the keys then go as
// a server without the extension sends them.
const XInput* LoadedXInput() {
    static const std::optional<XInput> loaded = []() -> std::optional<XInput> {
        void* library = dlopen("libxcb-xinput.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return std::nullopt;
        }
        const auto symbol = [library]<typename T>(T*& to, const char* name) {
            to = reinterpret_cast<T*>(dlsym(library, name));
            return to != nullptr;
        };
        XInput input{};
        if (!symbol(input.id, "xcb_input_id") ||
            !symbol(input.selectEvents, "xcb_input_xi_select_events_checked") ||
            !symbol(input.queryVersion, "xcb_input_xi_query_version") ||
            !symbol(input.queryVersionReply, "xcb_input_xi_query_version_reply")) {
            return std::nullopt;
        }
        return input;
    }();
    return loaded ? &*loaded : nullptr;
}

// Raw key events: sent to whoever selects them on the root window, whatever
// window has the focus and whoever grabs the keyboard, and never for the
// server's own repeats.
bool SelectKeyStrokes(xcb_connection_t* connection, xcb_window_t root) {
    const XInput* library = LoadedXInput();
    if (library == nullptr) {
        return false;
    }
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, library->id);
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
            xcb_request_check(connection, library->selectEvents(connection, root, 1, &mask.head)),
            &std::free);
        return error == nullptr;
    };
    if (select()) {
        return true; // Qt has already said which version it speaks
    }
    // Raw events came with version 2.0; Qt asks for none where it finds no use for it.
    std::free(
        library->queryVersionReply(connection, library->queryVersion(connection, 2, 0), nullptr));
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
    const XInput* library = LoadedXInput();
    const xcb_query_extension_reply_t* input =
        x11 != nullptr && library != nullptr
            ? xcb_get_extension_data(x11->connection(), library->id)
            : nullptr;
    if (input == nullptr || generic->extension != input->major_opcode ||
        generic->event_type != XCB_INPUT_RAW_KEY_PRESS) {
        return std::nullopt;
    }
    const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(message);
    return NativePress{NativePress::Kind::Stroke, raw->detail, raw->time};
}
