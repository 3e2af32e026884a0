#include "tester.h"
#include "tester_resource.h"

INT_PTR CALLBACK testerDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The sound system may let messages sent by other programs through while the library waits on
    // it (Wine's wave-out does). A button or a close handled then would call the library again, or
    // unload it, in the middle of a call: it is posted back and handled once the call is over.
    if (insideLibrary && (message == WM_COMMAND || message == WM_CLOSE)) {
        PostMessageA(window, message, wParam, lParam);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // The notification code in the high word is not looked at: any command from a button acts.
        switch (LOWORD(wParam)) {
        case IDC_OPEN: chooseLibrary(window); break;
        case IDC_PLAY:
            if (library != nullptr) {
                insideLibrary = true;
                playEntry();
                insideLibrary = false;
            }
            break;
        case IDC_STOP:
            if (library != nullptr) {
                insideLibrary = true;
                stopEntry();
                insideLibrary = false;
            }
            break;
        default: break;
        }
        return TRUE;
    case WM_CLOSE:
        // The library's render thread must end before its code is unmapped: stop, then unload.
        if (library != nullptr) {
            insideLibrary = true;
            stopEntry();
            FreeLibrary(library);
            library = nullptr;
            insideLibrary = false;
        }
        EndDialog(window, 0);
        return TRUE;
    default: return FALSE;
    }
}
