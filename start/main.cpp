// The program's entry point: one window, run until it is closed.

#include "command_line.h"
#include "display.h"
#include "display_message.h"
#include "display_watch.h"
#include "form.h"
#include "prepare.h"
#include "saying.h"

#include <QApplication>
#include <cstdlib>
#include <utility>

int main(int argc, char* argv[]) {
    CommandLine commandLine = ReadCommandLine(argc, argv);
    const DisplayProbe probe = AsAsked(SystemProbe(), commandLine.platform, commandLine.display);
    if (commandLine.ending) {
        SayBeforeWindow(commandLine.ending->text,
                        commandLine.ending->status == 0 ? Said::Help : Said::Fault, probe, argc,
                        argv);
        return commandLine.ending->status;
    }
    // Qt aborts with a core dump when it finds no display, or one that does not
    // answer; say it plainly instead.
    if (const DisplayState state = CheckDisplay(probe); state != DisplayState::Usable) {
        SayFault(DisplayMessage(state, probe));
        return EXIT_FAILURE;
    }
    DoWithoutSessionBus();
    DisplayWatch watch(probe, SayFault);
    QApplication app(argc, argv);
    watch.Answered();
    PrepareApplication(app);
    TFm form(std::move(commandLine.settings));
    form.show();
    return app.exec();
}
