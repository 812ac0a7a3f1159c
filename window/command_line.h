#pragma once
// What a school's shortcut or Start-menu entry may ask of the program: a level
// and a series code. Read before anything else starts, so that asking for help
// or giving a wrong value needs no display; wrong values end the program as
// command-line tools do, with the fault said and status 2.

#include "drill.h"

#include <optional>

struct CommandLine {
    drill::Settings settings;
    std::optional<int> exitStatus; // set: end at once with it
};

CommandLine ReadCommandLine(int argc, char* argv[]);
