// What the program makes of its command line: a level and a code it plays,
// help in French, a wrong value refused with status 2 before any window, and
// Qt's own options left to Qt.

#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> arguments;
    std::optional<int> status;
    drill::Level level;
    std::string code;
    std::string said; // the help, or the fault, as typed
    std::optional<std::string> platform = std::nullopt;
};

void PrintTo(const Case& c, std::ostream* os) {
    for (const std::string& argument : c.arguments) {
        *os << argument << ' ';
    }
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ReadsOrRefuses) {
    const Case& c = GetParam();
    std::vector<std::string> words{"tolverane"};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const CommandLine read = ReadCommandLine(argc, argv.data());
    // What is said is the caller's to show, where someone sees it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string said = read.ending ? read.ending->text : "";
    EXPECT_EQ(read.ending ? std::optional(read.ending->status) : std::nullopt, c.status) << said;
    EXPECT_EQ(read.settings.level, c.level);
    EXPECT_EQ(read.settings.code, c.code);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(read.platform, c.platform);
}

using drill::Level;
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        Case{{}, std::nullopt, Level::Cinquieme, "", ""},
        Case{{"--niveau", "cm1", "--serie", "K7QD"}, std::nullopt, Level::Cm1, "K7QD", ""},
        Case{{"--niveau=CM2", "--serie=k7qd"}, std::nullopt, Level::Cm2, "K7QD", ""},
        Case{{"--serie", "M4PX9W"}, std::nullopt, Level::Cinquieme, "M4PX9W", ""},
        Case{{"--niveau", "6e"}, std::nullopt, Level::Sixieme, "", ""},
        Case{{"--help"}, 0, Level::Cinquieme, "", "--niveau <niveau>"},
        Case{{"-h"}, 0, Level::Cinquieme, "", "cm2 (CM2, fractions décimales)"},
        Case{{"--niveau", "cm7"}, 2, Level::Cinquieme, "", "niveau inconnu « cm7 »"},
        Case{{"--serie", "K7Q0"}, 2, Level::Cinquieme, "", "code de série invalide « K7Q0 »"},
        Case{{"--serie", "K7QDK7Q"}, 2, Level::Cinquieme, "", "code de série invalide"},
        Case{{"--niveau"}, 2, Level::Cinquieme, "", "Valeur manquante après \"--niveau\""},
        Case{{"--niveau", "cm1", "--niveau", "cm2"}, 2, Level::Cinquieme, "", "deux fois"},
        Case{{"--level", "cm1"}, 2, Level::Cinquieme, "", "level"},
        Case{{"cm1"}, 2, Level::Cinquieme, "", "argument en trop « cm1 »"},
        // Typed text is echoed as typed, markers and all.
        Case{{"--serie", "%2"}, 2, Level::Cinquieme, "", "code de série invalide « %2 » : 4 à 6"},
        Case{{"--niveau", "%1%2"}, 2, Level::Cinquieme, "", "niveau inconnu « %1%2 »"},
        // An unknown option is named whole, as typed.
        Case{{"--sesion", "1_2"}, 2, Level::Cinquieme, "", "option inconnue « --sesion »"},
        Case{{"-sesion", "1_2"}, 2, Level::Cinquieme, "", "option inconnue « -sesion »"},
        Case{{"--niveau=cm1", "-x=1"}, 2, Level::Cinquieme, "", "option inconnue « -x »"},
        // Qt's own options, with their values, are Qt's: a session restore, a
        // style, a layout mirrored, a platform.
        Case{{"-session", "1_2"}, std::nullopt, Level::Cinquieme, "", ""},
        Case{{"-style", "Fusion", "--niveau", "cm2"}, std::nullopt, Level::Cm2, "", ""},
        Case{{"-style=Fusion", "--reverse"}, std::nullopt, Level::Cinquieme, "", ""},
        Case{{"-reverse", "--serie", "K7QD"}, std::nullopt, Level::Cinquieme, "K7QD", ""},
        Case{{"-session", "cm1"}, std::nullopt, Level::Cinquieme, "", ""},
        Case{{"-platform", "offscreen", "--niveau", "6e"},
             std::nullopt,
             Level::Sixieme,
             "",
             "",
             "offscreen"},
        Case{{"--platform", "xcb", "-display", ":3", "-nograb"},
             std::nullopt,
             Level::Cinquieme,
             "",
             "",
             "xcb"}));

} // namespace
