/*
 * Shared helpers for the Win32 host tests: a pass/fail tally, starting and reaping a child
 * process, polling for a process's visible top-level windows by class, caption and owner, pressing
 * dialog buttons through messages, and reading a line log. Each check goes through expect, which
 * prints one line and raises a file-wide failure counter that failureCount reports afterwards. The
 * waiting helpers poll every 50 ms against a GetTickCount64 deadline, so even a timeout of 0 gets
 * one look.
 */
#include "driver.h"

#include <cstdio>
#include <fstream>

namespace {

// Counts every failed expect in this process; runs read it through failureCount to pick their exit
// status.
int failures = 0;

// Search terms for matchWindow; a null className, title or owner matches any window, and found
// stays null until a match.
struct WindowQuery {
    DWORD processId;
    const char* className;
    const char* title;
    HWND owner;
    HWND found;
};

// EnumWindows callback: returning FALSE stops the enumeration at the first match, TRUE moves on to
// the next window.
BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
    auto& query = *reinterpret_cast<WindowQuery*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Windows of other processes and hidden windows are skipped, so a dialog that is created but
    // not yet shown is not found.
    if (processId != query.processId || !IsWindowVisible(window)) return TRUE;
    if (query.className != nullptr && windowClass(window) != query.className) return TRUE;
    if (query.title != nullptr && windowText(window) != query.title) return TRUE;
    if (query.owner != nullptr && GetWindow(window, GW_OWNER) != query.owner) return TRUE;
    query.found = window;
    return FALSE;
}

// Prints one line per child and returns TRUE so that EnumChildWindows visits every descendant.
BOOL CALLBACK printChild(HWND child, LPARAM) {
    std::printf("    child id %ld class %s text \"%s\"\n",
                static_cast<long>(GetWindowLongPtrA(child, GWLP_ID)), windowClass(child).c_str(),
                windowText(child).c_str());
    return TRUE;
}

} // namespace

// Returns ok unchanged so callers can write if (expect(...)); stdout is flushed so lines keep
// their order with the child's output.
bool expect(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok) ++failures;
    return ok;
}

int failureCount() {
    return failures;
}

// The child runs in the executable's own folder; CreateProcessA needs a writable command line,
// hence the copy in commandLine rather than a literal.
Program startProgram(const std::string& exe) {
    Program program;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + exe + "\"";
    const std::string folder = folderOf(exe);
    program.started = CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                     nullptr, folder.c_str(), &startup, &program.process) != 0;
    return program;
}

// Returns -1 when the process never started or outlived the timeout; in the second case it is
// killed with code 99 and given up to 5 s to go.
int waitForExit(Program& program, DWORD timeoutMs) {
    if (!program.started) return -1;
    if (WaitForSingleObject(program.process.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(program.process.hProcess, 99);
        WaitForSingleObject(program.process.hProcess, 5000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(program.process.hProcess, &code);
    return static_cast<int>(code);
}

// Clears started, so a second call closes nothing twice.
void closeHandles(Program& program) {
    if (!program.started) return;
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    program.started = false;
}

// The do-while makes one full pass before the deadline is looked at: with a timeout of 0 this is a
// single lookup.
HWND waitForWindow(DWORD processId, const char* className, const char* title, HWND owner,
                   DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        WindowQuery query{processId, className, title, owner, nullptr};
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&query));
        if (query.found != nullptr) return query.found;
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

// A window counts as gone once it is destroyed or merely hidden.
bool waitUntilGone(HWND window, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(50);
    }
    return true;
}

// Longer captions are cut to 511 characters; a failed call yields an empty string.
std::string windowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string windowClass(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Posted, not sent: the button may open a modal dialog, and a sent message would not return until
// that dialog closed.
void postCommand(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Returns false when the dialog does not handle the command within timeoutMs, which a sent click
// waits for.
bool sendCommand(HWND dialog, int id, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_NORMAL,
                               timeoutMs, &result) != 0;
}

void describeChildren(HWND window) {
    std::printf("    window class %s text \"%s\"\n", windowClass(window).c_str(),
                windowText(window).c_str());
    EnumChildWindows(window, printChild, 0);
}

// A missing or unreadable file gives an empty vector; a trailing carriage return is stripped so
// Windows line ends compare equal.
std::vector<std::string> readLog(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Waits until the log holds at least count lines and returns whatever it last read, possibly more
// or fewer lines.
std::vector<std::string> waitForLog(const std::string& path, size_t count, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    auto lines = readLog(path);
    while (lines.size() < count && GetTickCount64() < deadline) {
        Sleep(50);
        lines = readLog(path);
    }
    return lines;
}

// For example {"a", "b"} becomes "[a b]", and no lines give "[]".
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return "[" + text + "]";
}

// For example "C:\\x\\a.exe" gives "C:\\x"; a bare name gives "." so the child still gets a
// working folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Either slash counts, so Wine paths with '/' work too; "dir/a.dll" gives "a.dll".
std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tries the suffixes 0 to 999 after the process id until CreateDirectoryA succeeds; an empty
// string means every attempt failed.
std::string makeTempFolder(const char* prefix) {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string folder = std::string(base) + prefix +
                                   std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    }
    return {};
}
