// The desktop on Windows: always there and named by no variable, no session
// bus, and an id for the taskbar.

#include "application_id.h"
#include "display.h"

#include <QGuiApplication>
#include <QString>

#include <shobjidl.h>

DisplayProbe SystemProbe() {
    DisplayProbe probe;
    probe.variable = EnvironmentVariable;
    probe.desktopAlwaysThere = true;
    return probe;
}

void DoWithoutSessionBus() {}

// Windows flags a held key's repeats itself.
bool WatchKeyStrokes() {
    return false;
}

std::optional<NativePress> NativeKeyPress(const QByteArray&, void*) {
    return std::nullopt;
}

void IdentifyToDesktop() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    // The taskbar groups and pins the window under the id its installed
    // shortcut bears, not under the executable's path.
    SetCurrentProcessExplicitAppUserModelID(
        QString::fromLatin1(kApplicationId).toStdWString().c_str());
}
