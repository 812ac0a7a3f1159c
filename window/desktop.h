#pragma once
// What differs between the desktops the program runs on, Linux's (X or
// Wayland) in display_x11.cpp and Windows' in display_windows.cpp: the alarm
// that bounds a wait, where a message reaches the person, the session bus, the
// keys' own strokes and the id the desktop knows the program by.

#include <QByteArray>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The platform's alarm clock: once `time` has passed, `message` is written to
// the standard error and the process ends with status 1, whatever it is blocked
// in. `message` must outlive the alarm. One at a time; calling it off twice is
// harmless.
void SetAlarm(std::string_view message, std::chrono::milliseconds time);
void CancelAlarm();

// Whether the standard error reaches a person: a terminal's. A program started
// from a shortcut or a menu entry writes where nobody reads.
bool StandardErrorSeen();

// Shows `text` in the platform's own message box, with no display of Qt's;
// false where the platform has none to offer.
bool ShowPlatformBox(const std::string& title, const std::string& text, bool fault);

// Without a session bus, Qt would have one launched that outlives the program
// and writes into the home folder. Tells Qt there is none instead: call it
// before the application is made. FindAccessibilityBus() then hands Qt's
// accessibility bridge the bus that the X root window advertises, asked through
// Qt's own connection: call it once the application is made, before any widget.
void DoWithoutSessionBus();
void FindAccessibilityBus();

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

// Gives the desktop the program's application id, so that the running window
// and the entry or shortcut that launched it are taken as one program.
void IdentifyToDesktop();
