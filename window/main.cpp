// The program's entry point: one window, run until it is closed.

#include "command_line.h"
#include "display.h"
#include "jouer.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <utility>

int main(int argc, char* argv[]) {
    CommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    // Qt aborts with a core dump when it finds no display, or one that does not
    // answer; say it plainly instead.
    const DisplayProbe probe = SystemProbe();
    if (const DisplayState state = CheckDisplay(probe); state != DisplayState::Usable) {
        std::fputs(DisplayMessage(state, probe).c_str(), stderr);
        return EXIT_FAILURE;
    }
    DoWithoutSessionBus();
    DisplayWatch watch(probe);
    QApplication app(argc, argv);
    watch.Answered();
    PrepareApplication(app);
    TFm form(std::move(commandLine.settings));
    form.show();
    return app.exec();
}
