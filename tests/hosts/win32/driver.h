// host_driver: drives the Windows host programs from outside, as a user would, under Wine or on
// Windows. It starts a program, finds its windows, presses its buttons with the messages a click
// sends, answers the dialogs it opens and checks what the probe library logged. Every wait is
// bounded; a program that outlives its test is terminated.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One check: prints "ok" or "FAIL" with what was checked, and counts the failures.
bool expect(bool ok, const std::string& what);
int failureCount();

struct Program {
    PROCESS_INFORMATION process{};
    bool started = false;
};

// Starts exe in its own folder. The child inherits the driver's environment.
Program startProgram(const std::string& exe);
// The exit code, or -1 after timeoutMs (the program is then terminated).
int waitForExit(Program& program, DWORD timeoutMs);
void closeHandles(Program& program);

// A visible top-level window of the process with this class (null: any) and title (null: any),
// owned by owner (null: any owner); null after timeoutMs.
HWND waitForWindow(DWORD processId, const char* className, const char* title, HWND owner,
                   DWORD timeoutMs);
bool waitUntilGone(HWND window, DWORD timeoutMs);
std::string windowText(HWND window);
std::string windowClass(HWND window);
// A button press as the dialog sees it: WM_COMMAND with the control's id and BN_CLICKED.
void postCommand(HWND dialog, int id);
// The same, waiting until the dialog has handled it.
bool sendCommand(HWND dialog, int id, DWORD timeoutMs);
void describeChildren(HWND window);

// The probe's log: one line per call, load or unload; empty when there is no log.
std::vector<std::string> readLog(const std::string& path);
// Waits until the log has at least count lines.
std::vector<std::string> waitForLog(const std::string& path, size_t count, DWORD timeoutMs);
std::string joined(const std::vector<std::string>& lines);

std::string folderOf(const std::string& path);
std::string fileNameOf(const std::string& path);
// A new empty folder under the temporary folder.
std::string makeTempFolder(const char* prefix);

int runTemplateCheck(const std::vector<std::string>& executables);
int runTesterScenario(const std::string& tester, const std::string& songbankLibrary,
                      const std::string& javaLibrary, const std::string& log);
int runTesterWithoutDialog(const std::string& tester);
// The tester and the demo closed while they play, rounds times each.
int runCloseWhilePlaying(const std::string& tester, const std::string& demo,
                         const std::string& library, long rounds);
int runDemoScenario(const std::string& demo, const std::string& library,
                    const std::string& javaLibrary, const std::string& log);
