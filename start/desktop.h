#pragma once
// What differs between the desktops the program runs on, Linux's (X or
// Wayland) in display_x11.cpp and Windows' in display_windows.cpp: the alarm
// that bounds a wait, where a message reaches the person, the session bus and
// the id the desktop knows the program by. The keys are native_keys'.

#include <chrono>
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

// Gives the desktop the program's application id, so that the running window
// and the entry or shortcut that launched it are taken as one program.
void IdentifyToDesktop();
