#include "display.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// The platforms Qt will try, most wanted first, read as Qt reads them: the
// entries between ';', each one's name before its ':' options, empty parts
// passed over, in lower case.
std::vector<std::string> Platforms(const DisplayProbe& probe) {
    std::vector<std::string> platforms;
    if (const auto asked = probe.variable("QT_QPA_PLATFORM")) {
        for (const QString& entry : QString::fromLatin1(*asked).split(u';', Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(u':', Qt::SkipEmptyParts);
            if (!parts.isEmpty()) {
                platforms.push_back(parts.first().toLower().toStdString());
            }
        }
        return platforms;
    }
    if (probe.variable("DISPLAY")) {
        platforms.emplace_back("xcb");
    }
    if (probe.variable("WAYLAND_DISPLAY")) {
        platforms.emplace_back("wayland");
    }
    return platforms;
}

// Where a Wayland client looks for its compositor.
std::string WaylandSocket(const DisplayProbe& probe) {
    const std::string name = probe.variable("WAYLAND_DISPLAY").value_or("wayland-0");
    if (name.front() == '/') {
        return name;
    }
    return probe.variable("XDG_RUNTIME_DIR").value_or("") + '/' + name;
}

bool Answers(const std::string& platform, const DisplayProbe& probe) {
    if (platform == "xcb") {
        return probe.xAnswers(probe.variable("DISPLAY").value_or(""));
    }
    if (platform.starts_with("wayland")) {
        return probe.waylandAnswers(WaylandSocket(probe));
    }
    return true; // offscreen and the like need no server
}

} // namespace

bool PlatformPluginInstalled(const std::string& platform) {
    const auto list = [](const char* variable) {
        return QString::fromStdString(EnvironmentVariable(variable).value_or(""))
            .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    };
    QStringList folders = list("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& folder : list("QT_PLUGIN_PATH")) {
        folders << folder + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    const QString wanted = QString::fromStdString(platform);
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonArray keys = QPluginLoader(dir.filePath(file))
                                        .metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const auto& key : keys) {
                if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

DisplayState CheckDisplay(const DisplayProbe& probe) {
    if (probe.desktopAlwaysThere) {
        return DisplayState::Usable;
    }
    const std::vector<std::string> platforms = Platforms(probe);
    if (platforms.empty()) {
        return DisplayState::Missing;
    }
    bool anyPlugin = false;
    for (const std::string& platform : platforms) {
        if (!probe.pluginInstalled(platform)) {
            continue; // Qt passes on to the next, or aborts
        }
        anyPlugin = true;
        if (Answers(platform, probe)) {
            return DisplayState::Usable;
        }
    }
    return anyPlugin ? DisplayState::Unreachable : DisplayState::NoPlugin;
}

std::string DisplayMessage(DisplayState state, const DisplayProbe& probe) {
    if (state == DisplayState::Missing) {
        return "tolverane : aucun écran graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY "
               "sont vides).\n"
               "tolverane: no graphical display is available.\n";
    }
    if (state == DisplayState::NoPlugin) {
        std::string platforms;
        bool wayland = false;
        for (const std::string& platform : Platforms(probe)) {
            platforms += (platforms.empty() ? "" : ", ") + platform;
            wayland = wayland || platform.starts_with("wayland");
        }
        return "tolverane : Qt n'a pas de module pour cet écran graphique (" + platforms + ")" +
               (wayland ? " ; installez le paquet qt6-wayland" : "") +
               ".\n"
               "tolverane: Qt has no plugin for this graphical display (" +
               platforms + ")" + (wayland ? "; install the qt6-wayland package" : "") + ".\n";
    }
    std::string named;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const auto value = probe.variable(name)) {
            named += (named.empty() ? "" : ", ") + std::string(name) + '=' + *value;
        }
    }
    // On Windows no variable names the desktop.
    const std::string which = named.empty() ? "" : " (" + named + ")";
    return "tolverane : l'écran graphique ne répond pas" + which +
           ".\n"
           "tolverane: the graphical display does not answer" +
           which + ".\n";
}

namespace {

// The watch's message: the alarm reads it from wherever the process is blocked.
std::string gUnanswered;
DisplayProbe gWatched;
QtMessageHandler gQtMessages = nullptr;

// What Qt says while it connects is held: passed on once it has connected, or
// left unsaid for the program's own message when it could not. Qt's own words
// for a refused connection ("could not load the platform plugin even though it
// was found") would send the reader looking for a broken install.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
// Recursive: looking for the plugins on a fatal message may say something too.
std::recursive_mutex gHeldLock;
std::vector<HeldMessage> gHeld;

void PassOnHeld() {
    for (const HeldMessage& held : gHeld) {
        gQtMessages(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.c_str()),
                    held.text);
    }
    gHeld.clear();
}

void HoldWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(gHeldLock);
    if (type != QtFatalMsg) {
        gHeld.push_back({type, context.category != nullptr ? context.category : "", text});
        return;
    }
    // Qt gives up with a fatal message and a core dump when it could make none
    // of its platforms: no server it tried answered, or it had no plugin for
    // any. Which, only the plugins installed tell.
    if (QGuiApplication::platformName().isEmpty()) {
        DisplayProbe found = gWatched;
        found.xAnswers = [](const std::string&) { return false; };
        found.waylandAnswers = [](const std::string&) { return false; };
        found.pluginInstalled = PlatformPluginInstalled;
        if (const DisplayState state = CheckDisplay(found); state != DisplayState::Usable) {
            std::fputs(DisplayMessage(state, found).c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE); // Qt is half made: no exit handlers
        }
    }
    PassOnHeld();
    gQtMessages(type, context, text);
}

} // namespace

DisplayWatch::DisplayWatch(const DisplayProbe& probe) {
    gWatched = probe;
    gUnanswered = DisplayMessage(DisplayState::Unreachable, probe);
    gQtMessages = qInstallMessageHandler(HoldWhileConnecting);
    // A desktop that is always there cannot stop answering: a slow start there
    // (an old machine, a scan of every library) must not be cut short.
    if (!probe.desktopAlwaysThere) {
        SetAlarm(gUnanswered, kAnswerTime);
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
    const std::lock_guard lock(gHeldLock);
    qInstallMessageHandler(gQtMessages);
    PassOnHeld();
}
