#pragma once
// Whether there is a display the program could start on, decided before Qt is
// asked. Qt is left to choose among the platforms; only whether each has its
// plugin installed, and the X and Wayland displays named by the environment or
// by Qt's own options, are checked; everything else is Qt's to judge. Wording
// the answer is display_message's; watching Qt connect, display_watch's.

#include "desktop.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class DisplayState { Usable, Missing, Unreachable, NoPlugin, PluginFails };

// How the decision sees the machine, so that it can be tried on any.
struct DisplayProbe {
    std::function<std::optional<std::string>(const char* name)> variable; // unset or empty: none
    std::function<bool(const std::string& display)> xAnswers;             // X display name
    std::function<bool(const std::string& socket)> waylandAnswers;        // socket path
    std::function<bool(const std::string& platform)> pluginInstalled;     // "xcb", "wayland"...
    bool desktopAlwaysThere = false; // Windows: no variable names the desktop
};

DisplayState CheckDisplay(const DisplayProbe& probe);

// The platforms Qt will try, most wanted first, as Qt reads them.
std::vector<std::string> Platforms(const DisplayProbe& probe);

// The probe over this process's environment. Servers and plugins are taken to
// be there: asking each server beforehand would cost every start a connection
// of its own, and looking for the plugins a read of each. Qt's own connection
// is watched instead (DisplayWatch).
DisplayProbe SystemProbe();

// `probe` with the platform and X display that Qt's options name in place of
// the environment's, as Qt takes them.
DisplayProbe AsAsked(DisplayProbe probe, const std::optional<std::string>& platform,
                     const std::optional<std::string>& display);

// A variable of this process's environment; unset or empty: none.
std::optional<std::string> EnvironmentVariable(const char* name);
