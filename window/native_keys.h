#pragma once
// A key's presses as the platform reports them, before Qt delivers them: on X
// in native_keys_x11.cpp, on Windows in native_keys_windows.cpp.

#include <QByteArray>
#include <optional>

// On X, asks the server to report each key's own strokes, whatever window has
// the focus, and to send a held key as repeated presses and a single release,
// as other toolkits do. Qt then flags none of those repeats: returns whether
// the caller must tell them apart itself, from the strokes. Where the server
// cannot report strokes, Qt is left to flag the repeats.
bool WatchKeyStrokes();

// A key press as the platform reports it, in the order it came and before Qt
// delivers it.
struct NativePress {
    enum class Kind {
        Stroke,    // the key itself went down, whichever window has the focus
        Delivered, // a press the server sent to a window of the program: a stroke's or a repeat
        Sent,      // a press another program made up and sent to the window
    };
    Kind kind;
    unsigned code;      // as QKeyEvent::nativeScanCode() gives it
    unsigned long time; // as QKeyEvent::timestamp() gives it
};
std::optional<NativePress> NativeKeyPress(const QByteArray& eventType, void* message);
