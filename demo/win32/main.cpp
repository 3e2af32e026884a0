// TarvolinDemo: one empty form that plays music for as long as it is open.
#include "declared_function.h"
#include "form_geometry.h"

#include <windows.h>

namespace {

DeclaredFunction<unsigned char> play{"play"};
DeclaredFunction<unsigned char> stop{"stop"};
// Declared with the others, never called by the form.
[[maybe_unused]] DeclaredFunction<int> about{"about"};

int exitCode = 0;
// A close that arrived while the library was running: handled once the call is over.
bool closeHeld = false;

void closeIfHeld(HWND window) {
    if (closeHeld) PostMessageA(window, WM_CLOSE, 0, 0);
    closeHeld = false;
}

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A close sent by another program while the library waits on the sound system (Wine's
    // wave-out lets sent messages through then) waits until the call is over.
    if (insideLibrary && message == WM_CLOSE) {
        closeHeld = true;
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        // Load: the form shows only once play has returned, its ring already rendered.
        if (!callDeclared(play)) return -1;
        closeIfHeld(window);
        return 0;
    case WM_CLOSE:
        // Unload, never cancelled.
        if (!callDeclared(stop)) exitCode = 1;
        closeHeld = false;
        DestroyWindow(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(exitCode); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

FormGeometry form1Pixels() {
    HDC screen = GetDC(nullptr);
    const FormGeometry pixels =
        toPixels(form1Twips, GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSA formClass = {};
    formClass.lpfnWndProc = formProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    formClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    formClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    formClass.lpszClassName = "TarvolinDemoForm";
    if (!RegisterClassA(&formClass)) return 1;

    // left and top place the outer window; the width and height are those of the client area.
    const FormGeometry pixels = form1Pixels();
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, pixels.clientWidth, pixels.clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND form = CreateWindowExA(0, formClass.lpszClassName, "Form1", style, pixels.left, pixels.top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance, nullptr);
    if (form == nullptr) return 1;
    ShowWindow(form, showCommand);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
