// The demo form: play before it shows, its caption, client size and place, stop when it closes;
// and the error that ends it when Tarvolin.dll or one of its exports is missing.
#include "driver.h"

namespace {

// The first window may take up to a minute to appear; the other waits allow 15 seconds.
constexpr DWORD firstStartMs = 60000;
constexpr DWORD windowMs = 15000;

// Form1 in twips: client 4680 x 3195 at 5745, 3975.
constexpr int clientWidthTwips = 4680, clientHeightTwips = 3195;
// At 1440 twips per inch and 96 dpi, these become a 312 x 213 pixel client area at 383, 265.
constexpr int leftTwips = 5745, topTwips = 3975;

// Each case copies the demo into a fresh folder, with the chosen library or without one.
struct DemoCase {
    const char* what;
    bool withLibrary;
    bool javaBuild;
    const char* error; // null: the form shows
};

// Each error text must match the message box's static text exactly.
constexpr DemoCase demoCases[] = {
    {"with the song-bank build", true, false, nullptr},
    {"without Tarvolin.dll", false, false, "File not found: Tarvolin.dll"},
    {"with the Java build", true, true, "Can't find DLL entry point play in Tarvolin.dll"},
};

// Reads the child with id 0xFFFF, the control that holds a message box's text. The zeroed buffer
// gives an empty string when there is no such child, and text is cut at 511 characters.
std::string staticText(HWND box) {
    char text[512] = {};
    GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
    return text;
}

// The dpi comes from the screen's device context, and MulDiv rounds. The client size is checked
// against the client rectangle, while the position is checked against the outer window rectangle.
void checkForm(HWND form, const std::string& what) {
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT client{}, frame{};
    GetClientRect(form, &client);
    GetWindowRect(form, &frame);
    const int width = MulDiv(clientWidthTwips, dpiX, 1440);
    const int height = MulDiv(clientHeightTwips, dpiY, 1440);
    expect(client.right == width && client.bottom == height,
           what + "client area " + std::to_string(client.right) + " x " +
               std::to_string(client.bottom) + " pixels, expected " + std::to_string(width) +
               " x " + std::to_string(height) + " at " + std::to_string(dpiX) + " dpi");
    const int left = MulDiv(leftTwips, dpiX, 1440), top = MulDiv(topTwips, dpiY, 1440);
    expect(frame.left == left && frame.top == top,
           what + "placed at " + std::to_string(frame.left) + ", " + std::to_string(frame.top) +
               ", expected " + std::to_string(left) + ", " + std::to_string(top));
}

void runCase(const DemoCase& demoCase, const std::string& demoExe,
             const std::string& songbankLibrary, const std::string& javaLibrary,
             const std::string& log) {
    const std::string what = std::string("TarvolinDemo ") + demoCase.what + ": ";
    const std::string folder = makeTempFolder("tarvolin-demo-");
    const std::string exe = folder + "\\TarvolinDemo.exe";
    const std::string library = folder + "\\Tarvolin.dll";
    const std::string& source = demoCase.javaBuild ? javaLibrary : songbankLibrary;
    // Without a library only the demo is copied, and the copy step fails the case if either copy
    // fails.
    if (!expect(CopyFileA(demoExe.c_str(), exe.c_str(), FALSE) &&
                    (!demoCase.withLibrary || CopyFileA(source.c_str(), library.c_str(), FALSE)),
                what + "copied into " + folder))
        return;
    // Removing the old log means only this case's calls are read.
    if (!log.empty()) DeleteFileA(log.c_str());

    Program program = startProgram(exe);
    expect(program.started, what + "starts");
    const DWORD processId = program.process.dwProcessId;
    if (demoCase.error == nullptr) {
        HWND form = waitForWindow(processId, nullptr, "Form1", nullptr, firstStartMs);
        if (expect(form != nullptr, what + "shows its window \"Form1\"")) {
            if (!log.empty()) {
                // The log is read as soon as the form appears. Seeing play logged already shows
                // that play returned before the form was shown.
                const auto shown = readLog(log);
                expect(shown == std::vector<std::string>{"songbank:load", "songbank:play"},
                       what + "play has returned before the form shows: log " + joined(shown));
            }
            checkForm(form, what);
            PostMessageA(form, WM_CLOSE, 0, 0);
        }
        const int exitCode = waitForExit(program, windowMs);
        expect(exitCode == 0, what + "closes with exit code " + std::to_string(exitCode));
        if (!log.empty()) {
            const std::vector<std::string> expected{"songbank:load", "songbank:play",
                                                    "songbank:stop", "songbank:unload"};
            const auto closed = readLog(log);
            expect(closed == expected, what + "stop when it closes: log " + joined(closed));
        }
    } else {
        // "#32770" is the dialog window class, which message boxes use.
        HWND box = waitForWindow(processId, "#32770", "TarvolinDemo", nullptr, firstStartMs);
        expect(box != nullptr && staticText(box) == demoCase.error,
               what + "reports \"" + demoCase.error + "\"" +
                   (box != nullptr ? " (shows \"" + staticText(box) + "\")" : ""));
        // A timeout of 0 takes a single look for a form instead of waiting.
        expect(waitForWindow(processId, nullptr, "Form1", nullptr, 0) == nullptr,
               what + "shows no form");
        // Pressing OK on the error box must end the demo with exit code 1.
        if (box != nullptr) postCommand(box, IDOK);
        const int exitCode = waitForExit(program, windowMs);
        expect(exitCode == 1, what + "ends with exit code " + std::to_string(exitCode));
    }
    closeHandles(program);
    DeleteFileA(exe.c_str());
    DeleteFileA(library.c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace

int runDemoScenario(const std::string& demoExe, const std::string& songbankLibrary,
                    const std::string& javaLibrary, const std::string& log) {
    // An empty log unsets the variable, so the probes write no log. Failures are counted across
    // all cases.
    SetEnvironmentVariableA("TARVOLIN_PROBE_LOG", log.empty() ? nullptr : log.c_str());
    for (const auto& demoCase : demoCases)
        runCase(demoCase, demoExe, songbankLibrary, javaLibrary, log);
    return failureCount() == 0 ? 0 : 1;
}
