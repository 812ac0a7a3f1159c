// Which environments the program starts in and which it refuses, before Qt is
// asked: a table of variables and of which plugins are installed; then the real
// program before a display that does not answer, a plugin that does not load,
// and a start that is slow for another reason.

#include "display.h"
#include "display_message.h"
#include "platform_plugin.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::string> platforms; // as Qt will try them
    DisplayState expected;
    std::set<std::string> missingPlugins = {};
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DisplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayTest, DecidesFromTheVariablesAndThePlugins) {
    const Case& c = GetParam();
    DisplayProbe probe;
    probe.variable = [&](const char* name) -> std::optional<std::string> {
        const auto found = c.variables.find(name);
        if (found == c.variables.end() || found->second.empty()) {
            return std::nullopt;
        }
        return found->second;
    };
    probe.pluginInstalled = [&](const std::string& platform) {
        return !c.missingPlugins.contains(platform);
    };
    EXPECT_EQ(Platforms(probe), c.platforms);
    EXPECT_EQ(CheckDisplay(probe), c.expected);
    if (c.expected != DisplayState::Usable) {
        const std::string message = DisplayMessage(c.expected, probe);
        EXPECT_NE(message.find("tolverane : "), std::string::npos) << message;
        EXPECT_NE(message.find("tolverane: "), std::string::npos) << message;
    }
}

using S = DisplayState;
using P = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayTest,
    ::testing::Values(
        Case{"NothingSet", {}, {}, S::Missing},
        Case{"EmptyVariables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, S::Missing},
        Case{"X", {{"DISPLAY", ":0"}}, {"xcb"}, S::Usable},
        Case{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"wayland"}, S::Usable},
        Case{"XThenWayland",
             {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
             {"xcb", "wayland"},
             S::Usable},
        // What Qt is asked for outranks the displays named, even none.
        Case{"XcbAskedWithoutX", {{"QT_QPA_PLATFORM", "xcb"}}, {"xcb"}, S::Usable},
        Case{"OffscreenAsked",
             {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}},
             {"offscreen"},
             S::Usable},
        // Qt passes over a platform whose plugin is missing, and aborts when none is left.
        Case{"WaylandWithoutItsPlugin",
             {{"WAYLAND_DISPLAY", "wayland-0"}},
             {"wayland"},
             S::NoPlugin,
             {"wayland"}},
        Case{"WaylandWithoutItsPluginFallsBackToX",
             {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
             {"xcb", "wayland"},
             S::Usable,
             {"wayland"}},
        Case{"XcbAskedWithoutItsPlugin",
             {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}},
             {"xcb"},
             S::NoPlugin,
             {"xcb"}},
        // Qt lower-cases each name, and passes over empty entries and options.
        Case{"OffscreenWithOptions",
             {{"QT_QPA_PLATFORM", "offscreen:size=640x480"}},
             {"offscreen"},
             S::Usable},
        Case{"ListInCapitals",
             {{"QT_QPA_PLATFORM", "WAYLAND;Xcb"}, {"DISPLAY", ":0"}},
             {"wayland", "xcb"},
             S::Usable},
        Case{"EmptyEntriesAndOptionsPassedOver",
             {{"QT_QPA_PLATFORM", ";:XCB:nograb;"}, {"DISPLAY", ":9"}},
             {"xcb"},
             S::Usable},
        Case{"OnlyEmptyEntries", {{"QT_QPA_PLATFORM", ";;"}, {"DISPLAY", ":0"}}, {}, S::Missing},
        Case{"PluginLookedForInLowerCase",
             {{"QT_QPA_PLATFORM", "XCB"}, {"DISPLAY", ":0"}},
             {"xcb"},
             S::NoPlugin,
             {"xcb"}}),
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
        probe.pluginInstalled = [](const std::string&) { return false; };
        EXPECT_EQ(CheckDisplay(probe), DisplayState::Usable) << "DISPLAY=" << display;
    }
}

// Qt's -platform and -display outrank the environment, for the decision as for Qt.
TEST(QtOptions, NameThePlatformAndTheDisplay) {
    DisplayProbe probe;
    probe.variable = [](const char* name) -> std::optional<std::string> {
        return std::string(name) == "DISPLAY" ? std::optional<std::string>(":9") : std::nullopt;
    };
    probe.pluginInstalled = [](const std::string& platform) { return platform != "xcb"; };
    EXPECT_EQ(CheckDisplay(probe), DisplayState::NoPlugin);
    EXPECT_EQ(CheckDisplay(AsAsked(probe, "offscreen", std::nullopt)), DisplayState::Usable);
    EXPECT_EQ(CheckDisplay(AsAsked(probe, "", "")), DisplayState::NoPlugin);
    EXPECT_EQ(Platforms(AsAsked(probe, "wayland;xcb", std::nullopt)), (P{"wayland", "xcb"}));
    EXPECT_NE(DisplayMessage(DisplayState::Unreachable, AsAsked(probe, "xcb", ":5"))
                  .find("(QT_QPA_PLATFORM=xcb, DISPLAY=:5)"),
              std::string::npos);
}

#ifndef _WIN32
// On Windows the desktop is always there: no plugin is looked for.
TEST(PlatformPlugins, FoundWhereQtLooks) {
    EXPECT_TRUE(PlatformPluginInstalled("offscreen"));
    EXPECT_TRUE(PlatformPluginInstalled("OFFSCREEN")); // Qt matches keys in any case
    EXPECT_FALSE(PlatformPluginInstalled("no-such-platform"));
}

struct Ran {
    int status; // the exit status; -1 when killed or not exited
    std::string said;
};

// The real program, started with `environment` ("env" arguments) and
// `arguments`, all it says taken in; empty when no program is named.
std::optional<Ran> RunProgram(const std::string& environment, const std::string& arguments = "") {
    const auto program = EnvironmentVariable("TOLVERANE_PROGRAM");
    if (!program) {
        return std::nullopt;
    }
    const std::string command = "env " + environment + " '" + *program + "' " + arguments + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        return Ran{-1, "popen failed"};
    }
    Ran ran{-1, ""};
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), output) != nullptr) {
        ran.said += buffer.data();
    }
    const int status = pclose(output);
    if (WIFEXITED(status)) {
        ran.status = WEXITSTATUS(status);
    }
    return ran;
}

// Where Qt would find no plugin, it aborts with a core dump.
TEST(PlatformPlugins, ProgramSaysWhenNoneIsInstalled) {
    const auto ran = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform");
    if (!ran) {
        GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
    }
    EXPECT_EQ(ran->status, 1) << ran->said;
    EXPECT_NE(ran->said.find("tolverane : Qt n'a pas de module pour cet écran graphique "
                             "(no-such-platform)"),
              std::string::npos)
        << ran->said;
}

// A plugin found by its metadata that does not load, as when a library it
// needs is missing: Qt's reason, which names the library, is what to act on.
TEST(PlatformPlugins, ProgramSaysWhyOneDoesNotLoad) {
    const auto plugins = EnvironmentVariable("TOLVERANE_TEST_PLUGINS");
    ASSERT_TRUE(plugins) << "TOLVERANE_TEST_PLUGINS names no folder";
    const auto ran = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=casse "
                                "QT_QPA_PLATFORM_PLUGIN_PATH=" +
                                *plugins + "/platforms");
    if (!ran) {
        GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
    }
    EXPECT_EQ(ran->status, 1) << ran->said;
    EXPECT_NE(ran->said.find("tolverane : le module de Qt pour cet écran graphique (casse) ne "
                             "se charge pas : "),
              std::string::npos)
        << ran->said;
    EXPECT_NE(ran->said.find("libabsent_library.so"), std::string::npos) << ran->said;
    EXPECT_EQ(ran->said.find("ne répond pas"), std::string::npos) << ran->said;
    EXPECT_EQ(ran->said.find("Reinstalling"), std::string::npos) << ran->said;
}

// Only the display's answer is bounded: a start held longer than the bound
// once the display has answered (a loaded lab machine, a slow theme or input
// method) opens the window. The stand-in is a platform theme, named through
// Qt's own option as the platform is.
TEST(SlowStart, OpensTheWindowPastTheDisplaysBound) {
    const auto plugins = EnvironmentVariable("TOLVERANE_TEST_PLUGINS");
    ASSERT_TRUE(plugins) << "TOLVERANE_TEST_PLUGINS names no folder";
    const auto ran =
        RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_PLUGIN_PATH=" + *plugins,
                   "-platform offscreen -platformtheme lent --niveau cm1 --serie K7QD");
    if (!ran) {
        GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
    }
    EXPECT_EQ(ran->status, 0) << ran->said;
    EXPECT_NE(ran->said.find("window shown: TOLVERANE"), std::string::npos) << ran->said;
}

// Where the standard error reaches nobody the fault is shown in a box too, but
// not on a platform that shows nothing: that box would wait for ever.
TEST(FaultBox, NotWaitedForWhereNothingIsShown) {
    const std::pair<const char*, const char*> starts[] = {
        {"QT_QPA_PLATFORM=offscreen", "--serie %2"},
        {"-u QT_QPA_PLATFORM", "-platform minimal --serie %2"},
        {"QT_QPA_PLATFORM=offscreen", "--help"},
    };
    for (const auto& [platform, arguments] : starts) {
        const auto ran =
            RunProgram("-u DISPLAY -u WAYLAND_DISPLAY " + std::string(platform), arguments);
        if (!ran) {
            GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
        }
        const bool help = std::string(arguments) == "--help";
        EXPECT_EQ(ran->status, help ? 0 : 2) << arguments << ": " << ran->said;
        EXPECT_NE(ran->said.find(help ? "--niveau <niveau>" : "code de série invalide « %2 »"),
                  std::string::npos)
            << ran->said;
    }
}

// A listening socket that takes connections and never says a word, as a frozen
// X server or compositor does: the kernel completes each connection, nobody
// reads it.
class SilentServer {
  public:
    enum class Kind { XLocal, XOverTcp, Wayland };

    explicit SilentServer(Kind kind) {
        if (kind == Kind::Wayland) {
            std::array<char, 32> folder{"/tmp/tolverane-wayland-XXXXXX"};
            if (mkdtemp(folder.data()) == nullptr) {
                return;
            }
            folder_ = folder.data();
            socket_ = folder_ + "/wayland-silent";
            if (Listen(AF_UNIX, UnixAddress(socket_))) {
                environment_ = "XDG_RUNTIME_DIR=" + folder_ + " WAYLAND_DISPLAY=wayland-silent";
            }
            return;
        }
        // A display number nobody holds; on Linux the X libraries try the
        // abstract socket first.
        for (int number = 90; number < 190 && environment_.empty(); ++number) {
            const bool bound = kind == Kind::XLocal
                                   ? Listen(AF_UNIX, UnixAddress('\0' + "/tmp/.X11-unix/X"s +
                                                                 std::to_string(number)))
                                   : Listen(AF_INET, TcpAddress(6000 + number));
            if (bound) {
                environment_ = "DISPLAY=" + std::string(kind == Kind::XLocal ? "" : "127.0.0.1") +
                               ':' + std::to_string(number);
            }
        }
    }
    ~SilentServer() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (!socket_.empty()) {
            unlink(socket_.c_str());
        }
        if (!folder_.empty()) {
            rmdir(folder_.c_str());
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // The variables that name it; empty if it could not be set up.
    const std::string& Environment() const { return environment_; }

  private:
    using Address = std::pair<sockaddr_storage, socklen_t>;

    static Address UnixAddress(const std::string& path) {
        Address address{};
        auto* local = reinterpret_cast<sockaddr_un*>(&address.first);
        local->sun_family = AF_UNIX;
        std::memcpy(local->sun_path, path.data(), std::min(path.size(), sizeof local->sun_path));
        address.second = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
        return address;
    }
    static Address TcpAddress(int port) {
        Address address{};
        auto* inet = reinterpret_cast<sockaddr_in*>(&address.first);
        inet->sin_family = AF_INET;
        inet->sin_port = htons(static_cast<std::uint16_t>(port));
        inet->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.second = sizeof(sockaddr_in);
        return address;
    }
    bool Listen(int family, const Address& address) {
        const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address.first), address.second) != 0 ||
            listen(fd, 16) != 0) {
            close(fd);
            return false;
        }
        fd_ = fd;
        return true;
    }

    int fd_ = -1;
    std::string folder_, socket_, environment_;
};

struct SilentCase {
    const char* name;
    SilentServer::Kind kind;
    const char* platform;  // QT_QPA_PLATFORM, or "" for none
    const char* arguments; // a shortcut's, read before Qt starts
};

void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.name;
}

class SilentDisplay : public ::testing::TestWithParam<SilentCase> {};

// Waited for a bounded time, then refused as a display that does not answer;
// a hang is stopped by the test's own time limit.
TEST_P(SilentDisplay, ProgramSaysItDoesNotAnswer) {
    const SilentCase& c = GetParam();
    const SilentServer server(c.kind);
    ASSERT_FALSE(server.Environment().empty()) << "no silent server could be set up";
    const std::string platform = *c.platform == '\0'
                                     ? "-u QT_QPA_PLATFORM"
                                     : "QT_QPA_PLATFORM='" + std::string(c.platform) + "'";
    const auto ran = RunProgram(
        "-u DISPLAY -u WAYLAND_DISPLAY " + platform + ' ' + server.Environment(), c.arguments);
    if (!ran) {
        GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
    }
    EXPECT_EQ(ran->status, 1) << ran->said;
    EXPECT_NE(ran->said.find("tolverane : l'écran graphique ne répond pas ("), std::string::npos)
        << ran->said;
    EXPECT_NE(ran->said.find("tolverane: the graphical display does not answer ("),
              std::string::npos)
        << ran->said;
}

using K = SilentServer::Kind;

INSTANTIATE_TEST_SUITE_P(
    Servers, SilentDisplay,
    ::testing::Values(SilentCase{"LocalX", K::XLocal, "", ""},
                      SilentCase{"XOverTcp", K::XOverTcp, "xcb", ""},
                      SilentCase{"Wayland", K::Wayland, "", ""},
                      SilentCase{"WaylandAskedInCapitals", K::Wayland, "Wayland", ""},
                      SilentCase{"LocalXFromAShortcut", K::XLocal, "", "--niveau cm1 --serie K7QD"},
                      SilentCase{"WaylandFromAShortcut", K::Wayland, "",
                                 "-session 1_2 --niveau cm1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The alarm that ends the wait is a signal: a launcher that leaves it blocked
// or ignored must not make the program wait for ever.
TEST(SilentDisplayAlarm, RingsWhateverTheLauncherLeftOfItsSignal) {
    const SilentServer server(SilentServer::Kind::XLocal);
    ASSERT_FALSE(server.Environment().empty()) << "no silent server could be set up";
    for (const char* signal : {"--block-signal=ALRM", "--ignore-signal=ALRM"}) {
        const auto ran =
            RunProgram(std::string(signal) + " -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                       server.Environment());
        if (!ran) {
            GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
        }
        EXPECT_EQ(ran->status, 1) << signal << ": " << ran->said;
        EXPECT_NE(ran->said.find("tolverane : l'écran graphique ne répond pas ("),
                  std::string::npos)
            << signal << ": " << ran->said;
    }
}

// With nothing to connect to, a platform named as Qt reads it, in any case or
// in a list, gets the message and never Qt's abort.
TEST(PlatformVariable, ProgramSaysNothingAnswersWhateverTheCase) {
    std::array<char, 32> emptyFolder{"/tmp/tolverane-run-XXXXXX"};
    ASSERT_NE(mkdtemp(emptyFolder.data()), nullptr);
    for (const char* platform : {"XCB", "Wayland", "wayland;XCB", "Xcb:nograb"}) {
        const auto ran = RunProgram(
            "-u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + std::string(emptyFolder.data()) +
            " QT_QPA_PLATFORM='" + platform + "'");
        if (!ran) {
            rmdir(emptyFolder.data());
            GTEST_SKIP() << "TOLVERANE_PROGRAM names no program to start";
        }
        EXPECT_EQ(ran->status, 1) << platform << ": " << ran->said;
        EXPECT_NE(ran->said.find("tolverane : l'écran graphique ne répond pas (QT_QPA_PLATFORM=" +
                                 std::string(platform) + ")"),
                  std::string::npos)
            << platform << ": " << ran->said;
    }
    rmdir(emptyFolder.data());
}
#endif

// Once Qt has connected, the alarm is called off and the program lives on;
// calling it off again, or one never set, changes nothing.
TEST(Alarm, CalledOffRingsNot) {
    static const std::string kMessage = "rang after it was called off\n";
    CancelAlarm();
    SetAlarm(kMessage, std::chrono::milliseconds(50));
    CancelAlarm();
    CancelAlarm();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SUCCEED(); // a ring would have ended the process with status 1
}

TEST(WindowsDesktop, IsTheOnlyOneNeedingNoVariable) {
#ifdef _WIN32
    EXPECT_TRUE(SystemProbe().desktopAlwaysThere);
#else
    EXPECT_FALSE(SystemProbe().desktopAlwaysThere);
#endif
}

} // namespace
