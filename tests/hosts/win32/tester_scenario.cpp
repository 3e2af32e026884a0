// The tester, driven through its dialog: the buttons before any library, the Java build refused,
// the song-bank build bound and played, a cancelled "Open", a reload, and closing while it plays.
#include "driver.h"
#include "tester_driving.h"
#include "tester_template.h"

#include <cstdlib>

using namespace tester_driving;

namespace {

// Checks class, button texts and placement; the static control has no usable id and is skipped.
void checkDialog(HWND dialog) {
    expect(windowClass(dialog) == "#32770", "the tester's window is a dialog");
    for (const auto& control : testerControls) {
        if (control.id == 0xFFFFFFFF) continue;
        HWND button = GetDlgItem(dialog, static_cast<int>(control.id));
        // Narrows each UTF-16 unit to a char, which gives the right text only for ASCII captions
        // like these.
        std::wstring wide(control.text);
        const std::string text(wide.begin(), wide.end());
        expect(button != nullptr && windowClass(button) == "Button" && controlText(button) == text,
               "button " + std::to_string(control.id) + " \"" + text + "\"");
    }
    RECT frame{}, screen{};
    GetWindowRect(dialog, &frame);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    // Compares the dialog's centre with the work area's; for example, a frame from 100 to 420
    // centres at 260, and a work area from 0 to 520 at 260, so dx is 0.
    const long dx = (frame.left + frame.right) / 2 - (screen.left + screen.right) / 2;
    const long dy = (frame.top + frame.bottom) / 2 - (screen.top + screen.bottom) / 2;
    // Two pixels of slack absorb rounding in the dialog's pixel size.
    expect(std::labs(dx) <= 2 && std::labs(dy) <= 2,
           "the dialog is centred on the screen (off by " + std::to_string(dx) + ", " +
               std::to_string(dy) + ")");
}

} // namespace

int runTesterScenario(const std::string& testerExe, const std::string& songbankLibrary,
                      const std::string& javaLibrary, const std::string& log) {
    Tester tester;
    tester.log = log;
    // Starting from no log makes the expected line list begin empty.
    if (!log.empty()) DeleteFileA(log.c_str());
    // A null value removes the variable, so a run without a log leaves no stale setting for the
    // child to inherit.
    SetEnvironmentVariableA("TARVOLIN_PROBE_LOG", log.empty() ? nullptr : log.c_str());

    tester.program = startProgram(testerExe);
    if (!expect(tester.program.started, "TarvolinTester.exe starts")) return 1;
    // The first start may have to set up Wine, hence the longer wait.
    tester.dialog =
        waitForWindow(tester.processId(), nullptr, "Tarvolin Tester", nullptr, firstStartMs);
    if (expect(tester.dialog != nullptr, "it shows its dialog \"Tarvolin Tester\"")) {
        checkDialog(tester.dialog);

        // Sent with a timeout, so each button must be handled before the next step; both run
        // before any library is chosen.
        tester.press(playId, "Play");
        tester.press(stopId, "Stop");
        expect(tester.errorBox(500) == nullptr,
               "\"Play\" and \"Stop\" before \"Open\" show nothing");
        tester.expectLog({}, "\"Play\" and \"Stop\" before \"Open\" call nothing");

        // Each pressOpen returns null when no open-file dialog appeared, and that step is then
        // skipped.
        if (HWND chooser = tester.pressOpen()) {
            HWND fileType = GetDlgItem(chooser, fileTypeId);
            expect(fileType != nullptr && controlText(fileType) == "Tarvolin Files (*.dll)",
                   "the file type list offers \"Tarvolin Files (*.dll)\"");
            tester.choose(chooser, javaLibrary);
        }
        HWND error = tester.errorBox(windowMs);
        // In a message box the control with id 0xFFFF holds the message text.
        expect(error != nullptr && controlText(GetDlgItem(error, 0xFFFF)) == "Invalid Module File!",
               "the Java build gives \"Invalid Module File!\", caption \"Error\", owned by the "
               "dialog");
        // The box must be dismissed before the next step, since it keeps the tester's dialog
        // disabled.
        if (error != nullptr) {
            postCommand(error, IDOK);
            waitUntilGone(error, windowMs);
        }
        // Each expectLog call adds to the lines expected so far; a refused library must still be
        // unloaded after being loaded.
        tester.expectLog({"java:load", "java:unload"}, "the Java build is loaded and unloaded");
        tester.press(playId, "Play");
        tester.expectLog({}, "after the refused file \"Play\" calls nothing");

        if (HWND chooser = tester.pressOpen()) tester.choose(chooser, songbankLibrary);
        // Half a second without an error box counts as the library being accepted.
        expect(tester.errorBox(500) == nullptr, "the song-bank build is accepted");
        tester.press(playId, "Play");
        tester.expectLog({"songbank:load", "songbank:play"}, "\"Open\" and \"Play\"");

        if (HWND chooser = tester.pressOpen()) {
            // Wine may show either the full path or just the file name, so both are accepted.
            const std::string shown = controlText(fileNameBox(chooser));
            expect(shown == songbankLibrary || shown == fileNameOf(songbankLibrary),
                   "after a choice, \"Open\" offers the chosen file (shows \"" + shown + "\")");
            postCommand(chooser, IDCANCEL);
            expect(waitUntilGone(chooser, windowMs), "the open-file dialog is cancelled");
        }
        tester.press(stopId, "Stop");
        tester.press(playId, "Play");
        tester.expectLog({"songbank:stop", "songbank:play"},
                         "after a cancelled \"Open\" the library stays bound");

        // Taking what the dialog offers, untouched, opens the song-bank build again: it started
        // at the last chosen path (the Java build, also Tarvolin.dll, lies in another folder).
        if (HWND chooser = tester.pressOpen()) {
            // OK with the box left as offered must reopen the song-bank build rather than the Java
            // one.
            postCommand(chooser, IDOK);
            expect(waitUntilGone(chooser, windowMs), "the open-file dialog takes what it offers");
        }
        tester.press(playId, "Play");
        tester.expectLog({"songbank:stop", "songbank:unload", "songbank:load", "songbank:play"},
                         "the same file opened again is stopped, unloaded and loaded again");

        // Posted so the dialog closes while the library is still playing; the exit and the last
        // log lines are checked after the block.
        PostMessageA(tester.dialog, WM_CLOSE, 0, 0);
    }
    // Also reached when the dialog never showed, so the process is always reaped or killed.
    const int exitCode = waitForExit(tester.program, windowMs);
    expect(exitCode == 0, "closed while playing, it exits with code " + std::to_string(exitCode));
    tester.expectLog({"songbank:stop", "songbank:unload"}, "closing stops before it unloads");
    closeHandles(tester.program);
    return failureCount() == 0 ? 0 : 1;
}

namespace {

// An extended dialog template without controls whose window class nobody registers: the dialog
// manager cannot create it.
std::vector<WORD> uncreatableTemplate() {
    // Header words of the extended template, ending in a zero menu word; the class name follows as
    // a string.
    std::vector<WORD> words{1, 0xFFFF, 0, 0,   0,  0, 0x0000, 0x80C0 /* WS_POPUP | WS_CAPTION */,
                            0, 0,      0, 100, 50, 0 /* no menu */};
    for (const wchar_t* name = L"NoSuchDialogClass";; ++name) {
        words.push_back(static_cast<WORD>(*name));
        if (*name == 0) break;
    }
    words.push_back(0); // no caption
    return words;
}

} // namespace

// A copy of the tester whose dialog 106 cannot be created. (Replaced rather than removed: Wine
// does not remove resources.)
int runTesterWithoutDialog(const std::string& testerExe) {
    const std::string folder = makeTempFolder("tarvolin-tester-");
    const std::string copy = folder + "\\TarvolinTester.exe";
    auto replacement = uncreatableTemplate();
    bool prepared = CopyFileA(testerExe.c_str(), copy.c_str(), FALSE) != 0;
    // The resource update starts only once the copy exists; prepared stays true only if both the
    // update and the write succeed.
    if (HANDLE update = prepared ? BeginUpdateResourceA(copy.c_str(), FALSE) : nullptr) {
        prepared = UpdateResourceA(update, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(testerDialogId),
                                   testerLanguage, replacement.data(),
                                   static_cast<DWORD>(replacement.size() * sizeof(WORD))) &&
                   EndUpdateResourceA(update, FALSE);
    } else {
        prepared = false;
    }
    if (!expect(prepared, "a copy of the tester whose dialog 106 cannot be created")) return 1;

    Program program = startProgram(copy);
    // No owner is given because the error box comes up before any dialog exists.
    HWND box = waitForWindow(program.process.dwProcessId, "#32770", "Error", nullptr, firstStartMs);
    expect(box != nullptr && GetWindow(box, GW_OWNER) == nullptr &&
               controlText(GetDlgItem(box, 0xFFFF)) == "Failed to create MainWindow!",
           "it says \"Failed to create MainWindow!\", caption \"Error\", without an owner");
    if (box != nullptr)
        postCommand(box, IDOK);
    else if (HWND other = waitForWindow(program.process.dwProcessId, nullptr, nullptr, nullptr, 0))
        describeChildren(other);
    const int exitCode = waitForExit(program, windowMs);
    // Exit code 1 is what the tester reports when its dialog cannot be created.
    expect(exitCode == 1, "and exits with code " + std::to_string(exitCode));
    closeHandles(program);
    // The copy goes first, since RemoveDirectoryA removes only an empty folder.
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(folder.c_str());
    return failureCount() == 0 ? 0 : 1;
}
