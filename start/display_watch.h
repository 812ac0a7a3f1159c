#pragma once
// Watches Qt's connection to the display while the application is made. Only
// the connection and the display's first answer are bounded: what Qt does once
// its platform has them (on X the theme, the input method and the session bus;
// on Wayland what follows the platform's initialisation) may take as long as a
// loaded machine needs. A display that has not answered within
// kAnswerTime, or none that Qt could start on, ends the program with its message
// and status 1, instead of Qt's abort; which message, the plugins installed tell.
// Where the message goes is the caller's to say.

#include "display.h"

#include <chrono>
#include <string>

class DisplayWatch {
  public:
    // Called from Qt's message handler as the process ends, with Qt half made.
    using Say = void (*)(const std::string& text);

    DisplayWatch(const DisplayProbe& probe, Say sayFault);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // The application is made: the watch ends.
    void Answered();

  private:
    bool watching_ = true;
};

// How long a display has to answer. A local server answers in milliseconds,
// one forwarded over a slow school network in well under a second, one still
// starting in a second or two; much longer, and a pupil before an empty screen
// takes the program for broken.
constexpr std::chrono::seconds kAnswerTime{5};
