#pragma once
// Where the program's words before its window go: the standard output or
// error, and, where those reach nobody (a shortcut, a menu entry), a message
// box as well. Where no display can be had, the standard error alone.

#include "display.h"

#include <string>

enum class Said { Help, Fault };

// A fault where Qt has no display to show it on: the platform's own box, if any.
void SayFault(const std::string& text);

// Help or a fault before the window: in Qt's message box when the platform has
// none of its own and a display answers. `argc` and `argv` are the program's,
// for the application the box needs.
void SayBeforeWindow(const std::string& text, Said said, const DisplayProbe& probe, int& argc,
                     char** argv);
