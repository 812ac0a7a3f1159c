/*
 * Builds the text shown when no display can be used, as one string ending in a newline; it prints
 * nothing itself. Platforms and variables are both read through the probe, so the text describes
 * the same machine as the decision did. Most states return from inside the switch, while an
 * unreachable display falls out of it to have its variables listed.
 */
#include "display_message.h"

#include <algorithm>

namespace {

std::string Listed(const std::vector<std::string>& platforms) {
    std::string listed;
    for (const std::string& platform : platforms) {
        // The separator goes before every name but the first: "xcb" then "wayland" gives "xcb,
        // wayland".
        listed += (listed.empty() ? "" : ", ") + platform;
    }
    return listed;
}

} // namespace

std::string DisplayMessage(DisplayState state, const DisplayProbe& probe,
                           const std::string& reason) {
    const std::vector<std::string> platforms = Platforms(probe);
    switch (state) {
    case DisplayState::Usable:
        return {};
    case DisplayState::Missing:
        return "tolverane : aucun écran graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY "
               "sont vides).\n"
               "tolverane: no graphical display is available.\n";
    case DisplayState::NoPlugin: {
        // One match is enough to add the package hint, and the prefix test also takes in names
        // such as "wayland-egl".
        const bool wayland = std::any_of(platforms.begin(), platforms.end(),
                                         [](const auto& p) { return p.starts_with("wayland"); });
        const std::string listed = Listed(platforms);
        return "tolverane : Qt n'a pas de module pour cet écran graphique (" + listed + ")" +
               (wayland ? " ; installez le paquet qt6-wayland" : "") +
               ".\n"
               "tolverane: Qt has no plugin for this graphical display (" +
               listed + ")" + (wayland ? "; install the qt6-wayland package" : "") + ".\n";
    }
    case DisplayState::PluginFails: {
        // Qt's reason names the library that is missing, which is what to install.
        const std::string listed = Listed(platforms);
        return "tolverane : le module de Qt pour cet écran graphique (" + listed +
               ") ne se charge pas : " + reason +
               "\n"
               "tolverane: Qt's plugin for this graphical display (" +
               listed + ") does not load: " + reason + "\n";
    }
    case DisplayState::Unreachable:
        break;
    }
    std::string named;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        // Unset or empty variables are left out: QT_QPA_PLATFORM=xcb with DISPLAY=:0 gives "
        // (QT_QPA_PLATFORM=xcb, DISPLAY=:0)".
        if (const auto value = probe.variable(name)) {
            named += (named.empty() ? "" : ", ") + std::string(name) + '=' + *value;
        }
    }
    // On Windows no variable names the desktop.
    const std::string which = named.empty() ? "" : " (" + named + ")";
    return "tolverane : l'écran graphique ne répond pas" + which +
           ".\n"
           "tolverane: the graphical display does not answer" +
           which + ".\n";
}
