// Which environments the program starts in and which it refuses, before Qt is
// asked: a table of variables and of which servers answer.

#include "display.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    bool xAnswers;
    bool waylandAnswers;
    DisplayState expected;
    std::set<std::string> missingPlugins = {};
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DisplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayTest, DecidesFromTheVariablesAndTheServers) {
    const Case& c = GetParam();
    std::string askedX, askedWayland;
    DisplayProbe probe;
    probe.variable = [&](const char* name) -> std::optional<std::string> {
        const auto found = c.variables.find(name);
        if (found == c.variables.end() || found->second.empty()) {
            return std::nullopt;
        }
        return found->second;
    };
    probe.xAnswers = [&](const std::string& display) {
        askedX = display;
        return c.xAnswers;
    };
    probe.waylandAnswers = [&](const std::string& socket) {
        askedWayland = socket;
        return c.waylandAnswers;
    };
    probe.pluginInstalled = [&](const std::string& platform) {
        return !c.missingPlugins.contains(platform);
    };
    EXPECT_EQ(CheckDisplay(probe), c.expected);
    if (!askedX.empty()) {
        EXPECT_EQ(askedX, c.variables.at("DISPLAY"));
    }
    if (!askedWayland.empty()) {
        EXPECT_TRUE(askedWayland == c.variables.at("WAYLAND_DISPLAY") ||
                    askedWayland == "/run/user/1000/" + c.variables.at("WAYLAND_DISPLAY"))
            << askedWayland;
    }
    if (c.expected != DisplayState::Usable) {
        const std::string message = DisplayMessage(c.expected, probe);
        EXPECT_NE(message.find("tolverane : "), std::string::npos) << message;
        EXPECT_NE(message.find("tolverane: "), std::string::npos) << message;
    }
}

using S = DisplayState;
const std::string kRun = "/run/user/1000";

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayTest,
    ::testing::Values(
        Case{"NothingSet", {}, true, true, S::Missing},
        Case{"EmptyVariables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true, true, S::Missing},
        Case{"LiveX", {{"DISPLAY", ":0"}}, true, false, S::Usable},
        Case{"DeadX", {{"DISPLAY", ":9"}}, false, false, S::Unreachable},
        Case{"LiveWayland",
             {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}},
             false,
             true,
             S::Usable},
        Case{"WaylandWithoutCompositor",
             {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}},
             false,
             false,
             S::Unreachable},
        Case{"WaylandSocketByPath", {{"WAYLAND_DISPLAY", "/tmp/w"}}, false, true, S::Usable},
        Case{"DeadXLiveWayland",
             {{"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}},
             false,
             true,
             S::Usable},
        Case{"XcbAskedWithoutX", {{"QT_QPA_PLATFORM", "xcb"}}, false, false, S::Unreachable},
        Case{"XcbAskedDeadX",
             {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9"}},
             false,
             false,
             S::Unreachable},
        Case{"XcbAskedLiveX",
             {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}},
             true,
             false,
             S::Usable},
        Case{"WaylandAskedDeadFallsBackToLiveX",
             {{"QT_QPA_PLATFORM", "wayland;xcb"},
              {"DISPLAY", ":0"},
              {"WAYLAND_DISPLAY", "wayland-0"},
              {"XDG_RUNTIME_DIR", kRun}},
             true,
             false,
             S::Usable},
        Case{"OffscreenNeedsNoServer", {{"QT_QPA_PLATFORM", "offscreen"}}, false, false, S::Usable},
        // Qt passes over a platform whose plugin is missing, and aborts when none is left.
        Case{"WaylandWithoutItsPlugin",
             {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}},
             false,
             true,
             S::NoPlugin,
             {"wayland"}},
        Case{"WaylandWithoutItsPluginFallsBackToLiveX",
             {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}},
             true,
             true,
             S::Usable,
             {"wayland"}},
        Case{"WaylandWithoutItsPluginDeadX",
             {{"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}},
             false,
             true,
             S::Unreachable,
             {"wayland"}},
        Case{"XcbAskedWithoutItsPlugin",
             {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}},
             true,
             false,
             S::NoPlugin,
             {"xcb"}},
        Case{"OffscreenWithOptions",
             {{"QT_QPA_PLATFORM", "offscreen:size=640x480"}},
             false,
             false,
             S::Usable}),
    [](const auto& info) { return std::string(info.param.name); });

// On Windows no variable names the desktop: whatever they say, the program
// starts, even where Wine hands a dead X display down.
TEST(WindowsDesktop, StartsWhateverTheVariablesSay) {
    for (const char* display : {"", ":9"}) {
        DisplayProbe probe;
        probe.desktopAlwaysThere = true;
        probe.variable = [&](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "DISPLAY" && *display != '\0') {
                return display;
            }
            return std::nullopt;
        };
        probe.xAnswers = [](const std::string&) { return false; };
        EXPECT_EQ(CheckDisplay(probe), DisplayState::Usable) << "DISPLAY=" << display;
    }
}

#ifndef _WIN32
// On Windows the desktop is always there: no plugin is looked for.
TEST(PlatformPlugins, FoundWhereQtLooks) {
    EXPECT_TRUE(PlatformPluginInstalled("offscreen"));
    EXPECT_TRUE(PlatformPluginInstalled("OFFSCREEN")); // Qt matches keys in any case
    EXPECT_FALSE(PlatformPluginInstalled("no-such-platform"));
}

// Where Qt would find no plugin, it aborts with a core dump.
TEST(PlatformPlugins, ProgramSaysWhenNoneIsInstalled) {
    const auto program = EnvironmentVariable("TOLVERANE_PROGRAM");
    if (!program) {
        GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
    }
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform '" + *program +
        "' 2>&1";
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string said;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), output) != nullptr) {
        said += buffer.data();
    }
    const int status = pclose(output);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_NE(said.find("tolverane : Qt n'a pas de module pour cet écran graphique "
                        "(no-such-platform)"),
              std::string::npos)
        << said;
}
#endif

TEST(WindowsDesktop, IsTheOnlyOneNeedingNoVariable) {
#ifdef _WIN32
    EXPECT_TRUE(SystemProbe().desktopAlwaysThere);
#else
    EXPECT_FALSE(SystemProbe().desktopAlwaysThere);
#endif
}

} // namespace
