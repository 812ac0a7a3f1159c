#include "display_watch.h"

#include "display_message.h"
#include "platform_plugin.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The watch's state, read from Qt's message handler and logging filter, and
// the alarm's message, read from wherever the process is blocked.
struct Watched {
    DisplayProbe probe;
    DisplayWatch::Say sayFault = nullptr;
    std::string unanswered;
    QtMessageHandler messages = nullptr;
    QLoggingCategory::CategoryFilter filter = nullptr;
};
Watched gWatched;

// Where the bound ends: once Qt's platform is made on X, whose connection
// waits for the server's first answer; once it is initialised elsewhere, as a
// Wayland client has its first answer only then. Qt makes its theme's logging
// category once its platform is made, and calls the pre-routines once it is
// initialised. The filter is called with Qt's logging registry locked: nothing
// here may log.
void EndBoundOnceConnected(QLoggingCategory* category) {
    gWatched.filter(category);
    if (std::strcmp(category->categoryName(), "qt.qpa.theme") == 0 &&
        !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        CancelAlarm();
    }
}

// For every application made, a watched one or not: without an alarm set,
// calling it off changes nothing. Added while another application was already
// made, a pre-routine would be called at once.
void EndBoundOnceInitialised() {
    CancelAlarm();
}
Q_COREAPP_STARTUP_FUNCTION(EndBoundOnceInitialised)

// Qt gives up with a fatal message and a core dump when it could make none of
// its platforms; its words send the reader looking for a broken install, and
// so do those of its plugin loader on the way: the program says which instead.
void SayWhyNotConnected(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool loaderWords =
        context.category != nullptr && std::strcmp(context.category, "qt.qpa.plugin") == 0;
    if (type != QtFatalMsg) {
        if (!loaderWords) {
            gWatched.messages(type, context, text);
        }
        return;
    }
    if (!QGuiApplication::platformName().isEmpty()) {
        gWatched.messages(type, context, text);
        return;
    }
    DisplayProbe found = gWatched.probe;
    found.pluginInstalled = PlatformPluginInstalled;
    DisplayState state = CheckDisplay(found);
    std::string reason;
    for (const std::string& platform : Platforms(found)) {
        if (const auto failure = PlatformPluginFailure(platform)) {
            state = DisplayState::PluginFails;
            reason = *failure;
            break;
        }
    }
    if (state == DisplayState::Usable) {
        state = DisplayState::Unreachable; // a plugin loads, or Windows: it did not answer
    }
    gWatched.sayFault(DisplayMessage(state, found, reason));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE); // Qt is half made: no exit handlers
}

} // namespace

DisplayWatch::DisplayWatch(const DisplayProbe& probe, Say sayFault) {
    gWatched.probe = probe;
    gWatched.sayFault = sayFault;
    gWatched.unanswered = DisplayMessage(DisplayState::Unreachable, probe);
    gWatched.messages = qInstallMessageHandler(SayWhyNotConnected);
    // A desktop that is always there cannot stop answering.
    if (!probe.desktopAlwaysThere) {
        SetAlarm(gWatched.unanswered, kAnswerTime);
        gWatched.filter = QLoggingCategory::installFilter(EndBoundOnceConnected);
    }
}

DisplayWatch::~DisplayWatch() {
    Answered();
}

void DisplayWatch::Answered() {
    if (!watching_) {
        return;
    }
    watching_ = false;
    CancelAlarm();
    if (gWatched.filter != nullptr) {
        QLoggingCategory::installFilter(gWatched.filter);
    }
    qInstallMessageHandler(gWatched.messages);
}
