/*
 * Works out which Qt platforms the settings ask for and whether one of them has its plugin.
 * Settings are read through the probe's functions, so AsAsked can lay command-line values over the
 * environment before CheckDisplay looks.
 */
#include "display.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

// Read as Qt reads them: the entries between ';', each one's name before its
// ':' options, empty parts passed over, in lower case.
std::vector<std::string> Platforms(const DisplayProbe& probe) {
    // "XCB:a;;wayland" gives "xcb" and "wayland".
    std::vector<std::string> platforms;
    if (const auto asked = probe.variable("QT_QPA_PLATFORM")) {
        for (const QString& entry : QString::fromLatin1(*asked).split(u';', Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(u':', Qt::SkipEmptyParts);
            if (!parts.isEmpty()) {
                platforms.push_back(parts.first().toLower().toStdString());
            }
        }
        // Once set, this variable decides alone: a value such as ";" gives an empty list, and
        // DISPLAY is not tried.
        return platforms;
    }
    if (probe.variable("DISPLAY")) {
        platforms.emplace_back("xcb");
    }
    if (probe.variable("WAYLAND_DISPLAY")) {
        platforms.emplace_back("wayland");
    }
    return platforms;
}

DisplayState CheckDisplay(const DisplayProbe& probe) {
    // Comes before the variables are read, as their absence means nothing on such a desktop.
    if (probe.desktopAlwaysThere) {
        return DisplayState::Usable;
    }
    const std::vector<std::string> platforms = Platforms(probe);
    if (platforms.empty()) {
        return DisplayState::Missing;
    }
    // Qt passes over a platform whose plugin is missing, and aborts when none is left.
    return std::any_of(platforms.begin(), platforms.end(), probe.pluginInstalled)
               ? DisplayState::Usable
               : DisplayState::NoPlugin;
}

DisplayProbe AsAsked(DisplayProbe probe, const std::optional<std::string>& platform,
                     const std::optional<std::string>& display) {
    // The lambda owns the earlier lookup and copies of both options, so the returned probe doesn't
    // depend on the arguments' lifetime.
    probe.variable = [variable = std::move(probe.variable), platform,
                      display](const char* name) -> std::optional<std::string> {
        const std::string_view asked = name;
        // An empty option falls through to the earlier lookup.
        if (asked == "QT_QPA_PLATFORM" && platform && !platform->empty()) {
            return platform;
        }
        if (asked == "DISPLAY" && display && !display->empty()) {
            return display;
        }
        return variable(name);
    };
    return probe;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty DISPLAY adds no "xcb".
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}
