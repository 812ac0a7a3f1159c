// What the program makes of its command line: a level and a code it plays,
// help in French, and a wrong value refused with status 2 before any window.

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
    std::string said; // on the standard error, or on the output with --help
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
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.exitStatus, c.status) << err;
    EXPECT_EQ(read.settings.level, c.level);
    EXPECT_EQ(read.settings.code, c.code);
    const std::string& said = c.status == 0 ? out : err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    if (c.status && *c.status != 0) {
        EXPECT_TRUE(out.empty()) << out;
    }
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
        Case{{"--niveau"}, 2, Level::Cinquieme, "", "--niveau"},
        Case{{"--niveau", "cm1", "--niveau", "cm2"}, 2, Level::Cinquieme, "", "deux fois"},
        Case{{"--level", "cm1"}, 2, Level::Cinquieme, "", "level"},
        Case{{"cm1"}, 2, Level::Cinquieme, "", "argument en trop « cm1 »"}));

} // namespace
