// TarvolinTester: one dialog that loads a build of the player library from a file the user picks
// and calls its play and stop. Nothing of the library is linked: everything is bound at run time.
#pragma once

#include <windows.h>

// play and stop of the library: no parameters, cdecl, a one-byte result that the tester ignores.
using LibraryEntry = unsigned char(__cdecl*)();

// Program state. libraryPath is the open-file dialog's file buffer, so it keeps the last path that
// was chosen and the next "Open" starts there.
extern char libraryPath[MAX_PATH];
extern HMODULE library;
extern LibraryEntry playEntry;
extern LibraryEntry stopEntry;
// Around every call into the library (and its loading and unloading). The sound system may let
// messages sent by other programs through while the library waits on it (Wine's wave-out does);
// a button or a close handled then would call the library again, or unload it, in the middle of a
// call. Such messages are held and posted again once the call is over.
void enterLibrary();
void leaveLibrary(HWND dialog);
// True (and the message held) when it arrived inside a call.
bool heldForLater(UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR CALLBACK testerDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// "Open": lets the user pick a library file; a chosen file replaces the bound library.
void chooseLibrary(HWND owner);

// Loads libraryPath and resolves play and stop; on failure nothing stays bound and the user is
// told, in a message box owned by owner.
void bindLibrary(HWND owner);
