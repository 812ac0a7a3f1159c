#pragma once
// What the program asks of the desktop: before Qt starts, whether there is a
// display it could use, and how to keep Qt from launching a session bus of its
// own; while Qt connects, whether the display answers; then the id it is known
// by. Qt is left to choose among the platforms; only whether each has its plugin
// installed, and the X and Wayland displays named by the environment, are
// checked; everything else is Qt's to judge. The decision is here; what differs
// between Linux and Windows is in display_x11.cpp and display_windows.cpp.

#include <QByteArray>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// The probe over this process's environment. Servers and plugins are taken to
// be there: asking each server beforehand would cost every start a connection
// of its own, and looking for the plugins a read of each. Qt's own connection
// is watched instead (DisplayWatch), which looks for the plugins when Qt could
// not start.
DisplayProbe SystemProbe();

// Whether Qt would find a platform plugin for `platform` ("xcb", "wayland"...),
// looked for where Qt looks, without loading it.
bool PlatformPluginInstalled(const std::string& platform);

// A variable of this process's environment; unset or empty: none.
std::optional<std::string> EnvironmentVariable(const char* name);

// The message for a display that is missing or does not answer, in French and English.
std::string DisplayMessage(DisplayState state, const DisplayProbe& probe);

// Watches Qt's connection to the display, from before the application is made
// until Answered(): a display that has not answered within a few seconds, or
// none that Qt could start on, ends the program with its message (not
// answering, or no plugin) and status 1. What Qt says meanwhile is held until
// it has connected.
class DisplayWatch {
  public:
    explicit DisplayWatch(const DisplayProbe& probe);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Qt has its connection: the watch ends.
    void Answered();

  private:
    bool watching_ = true;
};

// How long a display has to answer before it is taken as gone. A local server
// answers in milliseconds, one forwarded over a slow school network in well
// under a second, one still starting in a second or two; much longer, and a
// pupil before an empty screen takes the program for broken.
constexpr std::chrono::seconds kAnswerTime{5};

// The platform's alarm clock: once `time` has passed, `message` is written to
// the standard error and the process ends with status 1, whatever it is blocked
// in. `message` must outlive the alarm. One at a time.
void SetAlarm(std::string_view message, std::chrono::milliseconds time);
void CancelAlarm();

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
