#pragma once
// What the program asks of the desktop: before Qt starts, whether the display it
// would use answers, and how to keep Qt from launching a session bus of its own;
// then the id it is known by. Qt is left to choose among the platforms; only
// whether each has its plugin installed, and the X and Wayland displays named by
// the environment, are checked; everything else is Qt's to judge. The decision is here; what
// differs between Linux and Windows is in display_x11.cpp and display_windows.cpp.

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>

enum class DisplayState { Usable, Missing, Unreachable, NoPlugin };

// How the decision sees the machine, so that it can be tried on any.
struct DisplayProbe {
    std::function<std::optional<std::string>(const char* name)> variable; // unset or empty: none
    std::function<bool(const std::string& display)> xAnswers;             // X display name
    std::function<bool(const std::string& socket)> waylandAnswers;        // socket path
    std::function<bool(const std::string& platform)> pluginInstalled;     // "xcb", "wayland"...
    bool desktopAlwaysThere = false; // Windows: no variable names the desktop
};

DisplayState CheckDisplay(const DisplayProbe& probe);

// The probe over this process's environment and the real servers. An X server
// or a compositor is given a few seconds to answer, asked from a child process:
// call it before any thread starts.
DisplayProbe SystemProbe();

// Whether Qt would find a platform plugin for `platform` ("xcb", "wayland"...),
// looked for where Qt looks, without loading it.
bool PlatformPluginInstalled(const std::string& platform);

// A variable of this process's environment; unset or empty: none.
std::optional<std::string> EnvironmentVariable(const char* name);

// The message for a display that is missing or does not answer, in French and English.
std::string DisplayMessage(DisplayState state, const DisplayProbe& probe);

// Without a session bus, Qt would have one launched that outlives the program
// and writes into the home folder. Tells Qt there is none instead, and hands
// its accessibility bridge the bus that the X root window advertises.
void DoWithoutSessionBus();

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
