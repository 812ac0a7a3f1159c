#pragma once
// What a school's shortcut or Start-menu entry may ask of the program: a level
// and a series code. Read before anything else starts, so that asking for help
// or giving a wrong value needs no display; wrong values end the program as
// command-line tools do, with the fault and status 2. Qt's own options
// (-session, -style, -platform...) are left in place for the application to
// take; where the words are shown is the caller's business.

#include "drill.h"

#include <optional>
#include <string>

struct CommandLine {
    drill::Settings settings;
    // Set: end at once with this status, after saying the text (help on the
    // standard output with status 0, a fault on the standard error otherwise).
    struct Ending {
        int status;
        std::string text;
    };
    std::optional<Ending> ending;
    // Qt's -platform and -display, which outrank the environment's.
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

CommandLine ReadCommandLine(int argc, char* argv[]);
