#pragma once
// The message for a display the program cannot start on, in French and then
// English, as the standard error and the message box give it.

#include "display.h"

#include <string>

// `reason`: Qt's own words for a plugin that fails to load.
std::string DisplayMessage(DisplayState state, const DisplayProbe& probe,
                           const std::string& reason = {});
