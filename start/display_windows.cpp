// The desktop on Windows: always there and named by no variable, watched by a
// timer of the thread pool while Qt starts, its own message box for a program
// that has no console, no session bus, and an id for the taskbar.

#include "application_id.h"
#include "display.h"

#include <QGuiApplication>
#include <QString>

#include <windows.h>

#include <shobjidl.h>

namespace {

const char* gAlarmText = nullptr;
DWORD gAlarmSize = 0;
PTP_TIMER gAlarm = nullptr;

// Windows has no signals: a thread of the process's pool rings instead, whatever
// the program's own thread is blocked in. As
// _exit does, TerminateProcess ends it without running anything of its own,
// where ExitProcess would wait for locks that thread may hold.
void CALLBACK SayAndLeave(PTP_CALLBACK_INSTANCE, PVOID, PTP_TIMER) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), gAlarmText, gAlarmSize, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), 1);
}

} // namespace

void SetAlarm(std::string_view message, std::chrono::milliseconds time) {
    gAlarmText = message.data();
    gAlarmSize = static_cast<DWORD>(message.size());
    gAlarm = CreateThreadpoolTimer(SayAndLeave, nullptr, nullptr);
    if (gAlarm == nullptr) {
        return;
    }
    // A negative due time counts from now, in units of 100 ns.
    ULARGE_INTEGER due{};
    due.QuadPart = static_cast<ULONGLONG>(-static_cast<LONGLONG>(time.count()) * 10000);
    FILETIME dueTime{due.LowPart, due.HighPart};
    SetThreadpoolTimer(gAlarm, &dueTime, 0, 0);
}

void CancelAlarm() {
    if (gAlarm == nullptr) {
        return;
    }
    SetThreadpoolTimer(gAlarm, nullptr, 0, 0);
    WaitForThreadpoolTimerCallbacks(gAlarm, TRUE);
    CloseThreadpoolTimer(gAlarm);
    gAlarm = nullptr;
}

// A program of the Windows subsystem has no console: what it writes there is
// lost unless a caller redirected it, which a shortcut never does.
bool StandardErrorSeen() {
    return false;
}

// Windows' own box needs none of Qt: it shows even where Qt's platform plugin
// cannot load.
bool ShowPlatformBox(const std::string& title, const std::string& text, bool fault) {
    const auto wide = [](const std::string& utf8) {
        return QString::fromStdString(utf8).trimmed().toStdWString();
    };
    MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(),
                MB_OK | MB_SETFOREGROUND | (fault ? MB_ICONERROR : MB_ICONINFORMATION));
    return true;
}

DisplayProbe SystemProbe() {
    DisplayProbe probe;
    probe.variable = EnvironmentVariable;
    probe.desktopAlwaysThere = true;
    return probe;
}

void DoWithoutSessionBus() {}

void FindAccessibilityBus() {}

void IdentifyToDesktop() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    // The taskbar groups and pins the window under the id its installed
    // shortcut bears, not under the executable's path.
    SetCurrentProcessExplicitAppUserModelID(
        QString::fromLatin1(kApplicationId).toStdWString().c_str());
}
