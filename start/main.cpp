// The program's entry point: one window, run until it is closed.

#include "command_line.h"
#include "display.h"
#include "display_message.h"
#include "display_watch.h"
#include "form.h"
#include "prepare.h"
#include "saying.h"

#include "languages.h"
#include "translation.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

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
    // A language chosen in the window takes effect in a new one, in its place:
    // a series begun in one language is not carried into another.
    std::unique_ptr<TFm> form;
    std::function<void()> open = [&] {
        // Shown before the last is gone, so the program never has no window.
        auto next = std::make_unique<TFm>(commandLine.settings);
        QObject::connect(next->languageChoice, &QComboBox::activated, next.get(), [&](int index) {
            face::UseLanguage(face::kLanguages[static_cast<std::size_t>(index)].language);
            SpeakLanguageInUse(app);
            QTimer::singleShot(0, &app, open);
        });
        next->show();
        form = std::move(next);
    };
    open();
    return app.exec();
}
