/*
 * Runs the tester dialog modally from its resource template and turns a failure to create it into
 * an error box and exit code 1.
 */
#include "tester.h"
#include "tester_resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // -1 means the dialog could not be created. Any value passed to EndDialog ends the program
    // with 0.
    if (DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_TESTER), nullptr, testerDialogProc, 0) ==
        -1) {
        MessageBoxA(nullptr, "Failed to create MainWindow!", "Error", MB_ICONERROR);
        return 1;
    }
    return 0;
}
