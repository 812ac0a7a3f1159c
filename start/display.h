#pragma once
// Whether there is a display the program could start on, decided before Qt is
// asked: whether the environment or Qt's own options name a platform, and
// whether one of those has its plugin installed. Whether its server answers is
// learnt by watching Qt connect (display_watch); wording the answer is
// display_message's.

#include "desktop.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class DisplayState { Usable, Missing, Unreachable, NoPlugin, PluginFails };

// How the decision sees the machine, so that it can be tried on any.
struct DisplayProbe {
    std::function<std::optional<std::string>(const char* name)> variable; // unset or empty: none
    std::function<bool(const std::string& platform)> pluginInstalled;     // "xcb", "wayland"...
    bool desktopAlwaysThere = false; // Windows: no variable names the desktop
};

DisplayState CheckDisplay(const DisplayProbe& probe);

// The platforms Qt will try, most wanted first, as Qt reads them.
std::vector<std::string> Platforms(const DisplayProbe& probe);

// The probe over this process's environment. Plugins are taken to be there:
// looking for them beforehand would cost every start a read of each. Qt's own
// connection is watched instead (DisplayWatch), and looks for them when it fails.
DisplayProbe SystemProbe();

// `probe` with the platform and X display that Qt's options name in place of
// the environment's, as Qt takes them.
DisplayProbe AsAsked(DisplayProbe probe, const std::optional<std::string>& platform,
                     const std::optional<std::string>& display);

// A variable of this process's environment; unset or empty: none.
std::optional<std::string> EnvironmentVariable(const char* name);
