// The tester and the demo closed while they play, round after round: at random moments, and with
// the close sent while a call of the library is still running (a program sending WM_CLOSE gets it
// handled while the library waits on the sound system). Every round the program must exit with
// code 0: no crash, no hang.
#include "driver.h"
#include "tester_driving.h"

#include <cstdio>

using namespace tester_driving;

namespace {

std::uint32_t seed = 12345;

DWORD draw(DWORD below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
}

// Half the rounds close as a user does (a posted WM_CLOSE); the others send it as another program
// would, so that it may arrive in the middle of play or stop, and wait for the answer.
void closeWindow(HWND window, long round) {
    if (round % 2 == 0) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, windowMs, &result);
}

void closeDemo(const std::string& folder, long round) {
    const std::string what = "TarvolinDemo, round " + std::to_string(round) + ": ";
    Program program = startProgram(folder + "\\TarvolinDemo.exe");
    if (!expect(program.started, what + "starts")) return;
    HWND form = waitForWindow(program.process.dwProcessId, nullptr, "Form1", nullptr, firstStartMs);
    if (expect(form != nullptr, what + "shows its form")) {
        Sleep(draw(400));
        closeWindow(form, round);
    }
    const int exitCode = waitForExit(program, windowMs);
    expect(exitCode == 0,
           what + "closed while playing, exits with code " + std::to_string(exitCode));
    closeHandles(program);
}

void closeTester(const std::string& testerExe, const std::string& library, long round) {
    const std::string what = "TarvolinTester, round " + std::to_string(round) + ": ";
    Tester tester;
    tester.program = startProgram(testerExe);
    if (!expect(tester.program.started, what + "starts")) return;
    tester.dialog =
        waitForWindow(tester.processId(), nullptr, "Tarvolin Tester", nullptr, firstStartMs);
    if (expect(tester.dialog != nullptr, what + "shows its dialog")) {
        if (HWND chooser = tester.pressOpen()) tester.choose(chooser, library);
        tester.press(playId, "Play");
        Sleep(draw(400));
        // A second "Play" just asked for (it replaces the song) when the close arrives.
        if (round % 4 == 2) postCommand(tester.dialog, playId);
        closeWindow(tester.dialog, round);
    }
    const int exitCode = waitForExit(tester.program, windowMs);
    expect(exitCode == 0,
           what + "closed while playing, exits with code " + std::to_string(exitCode));
    closeHandles(tester.program);
}

} // namespace

int runCloseWhilePlaying(const std::string& testerExe, const std::string& demoExe,
                         const std::string& library, long rounds) {
    SetEnvironmentVariableA("TARVOLIN_PROBE_LOG", nullptr);
    // The demo binds Tarvolin.dll from its own folder.
    const std::string folder = makeTempFolder("tarvolin-close-");
    const std::string demoCopy = folder + "\\TarvolinDemo.exe";
    const std::string libraryCopy = folder + "\\Tarvolin.dll";
    if (!expect(CopyFileA(demoExe.c_str(), demoCopy.c_str(), FALSE) &&
                    CopyFileA(library.c_str(), libraryCopy.c_str(), FALSE),
                "the demo and the library copied into " + folder))
        return 1;
    for (long round = 0; round < rounds; ++round) {
        closeDemo(folder, round);
        closeTester(testerExe, library, round);
    }
    DeleteFileA(demoCopy.c_str());
    DeleteFileA(libraryCopy.c_str());
    RemoveDirectoryA(folder.c_str());
    return failureCount() == 0 ? 0 : 1;
}
