#include "tester.h"
#include "tester_resource.h"

INT_PTR CALLBACK testerDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (heldForLater(message, wParam, lParam)) return TRUE;
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // The notification code in the high word is not looked at: any command from a button acts.
        switch (LOWORD(wParam)) {
        case IDC_OPEN: chooseLibrary(window); break;
        case IDC_PLAY:
            if (library != nullptr) {
                enterLibrary();
                playEntry();
                leaveLibrary(window);
            }
            break;
        case IDC_STOP:
            if (library != nullptr) {
                enterLibrary();
                stopEntry();
                leaveLibrary(window);
            }
            break;
        default: break;
        }
        return TRUE;
    case WM_CLOSE:
        // The library's render thread must end before its code is unmapped: stop, then unload.
        if (library != nullptr) {
            enterLibrary();
            stopEntry();
            FreeLibrary(library);
            library = nullptr;
            leaveLibrary(window);
        }
        EndDialog(window, 0);
        return TRUE;
    default: return FALSE;
    }
}
