// The program started as a Windows shortcut starts it: no console, nothing
// reading its output. What it has to say is read back from its message box, by
// title and text, and each of Qt's own options opens the window.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Case {
    const char* name;
    const wchar_t* arguments;
    bool box;            // a message box, else the window
    const wchar_t* text; // in the box
    DWORD status;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The program's path as Windows names it; CTest gives it as Wine's host path.
std::wstring Program() {
    const char* named = std::getenv("TOLVERANE_PROGRAM");
    std::wstring path = named != nullptr ? std::wstring(named, named + std::strlen(named)) : L"";
    if (!path.empty() && path.front() == L'/') {
        path = L"Z:" + path;
    }
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return path;
}

std::wstring TextOf(HWND window, int item = 0) {
    wchar_t text[4096] = {};
    if (item != 0) {
        GetDlgItemTextW(window, item, text, 4096);
    } else {
        GetWindowTextW(window, text, 4096);
    }
    return text;
}

struct Found {
    DWORD process;
    bool box;
    HWND window = nullptr;
};

// A visible window of the process titled as the program: a box of Windows'
// own ("#32770"), or anything else.
BOOL CALLBACK Look(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<Found*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t kind[64] = {};
    GetClassNameW(window, kind, 64);
    if (process == found->process && IsWindowVisible(window) &&
        TextOf(window).starts_with(L"TOLVERANE") &&
        (std::wstring(kind) == L"#32770") == found->box) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

class ShortcutStart : public ::testing::TestWithParam<Case> {};

TEST_P(ShortcutStart, SaysItInABoxOrOpensTheWindow) {
    const Case& c = GetParam();
    std::wstring line = L"\"" + Program() + L"\" " + c.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // As a shortcut starts it: no handles handed down, no console, and Qt left
    // to its own platform, whatever the tests around this one were given.
    SetEnvironmentVariableW(L"QT_QPA_PLATFORM", nullptr);
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &started))
        << "could not start " << std::string(line.begin(), line.end());
    Found found{started.dwProcessId, c.box};
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (found.window == nullptr && std::chrono::steady_clock::now() < limit &&
           WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(Look, reinterpret_cast<LPARAM>(&found));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(found.window, nullptr) << (c.box ? "no message box" : "no window");
    if (found.window != nullptr && c.box) {
        // The box's text is its static control's, which Windows numbers 0xFFFF.
        const std::wstring text = TextOf(found.window, 0xFFFF);
        EXPECT_NE(text.find(c.text), std::wstring::npos)
            << std::string(text.begin(), text.end()); // the ASCII of it is enough to see
        SendMessageW(found.window, WM_COMMAND, IDOK, 0);
    } else if (found.window != nullptr) {
        PostMessageW(found.window, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    EXPECT_EQ(status, c.status);
    if (status == STILL_ACTIVE) {
        TerminateProcess(started.hProcess, 1);
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ShortcutStart,
    ::testing::Values(
        Case{"BadCode", L"--serie %2", true, L"code de série invalide « %2 » : 4 à 6", 2},
        Case{"BadLevel", L"--niveau cm3", true, L"niveau inconnu « cm3 »", 2},
        Case{"UnknownOption", L"--sesion 1_2", true, L"option inconnue « --sesion »", 2},
        // The description in one paragraph, not in a terminal's columns.
        Case{"Help", L"--help", true,
             L"--niveau <niveau>  Le niveau des problèmes : cm1 (CM1, fractions usuelles), cm2", 0},
        Case{"SessionRestore", L"-session 1_2", false, L"", 0},
        Case{"Style", L"-style Fusion --niveau cm1 --serie K7QD", false, L"", 0},
        Case{"Reverse", L"-reverse", false, L"", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
