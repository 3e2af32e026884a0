/*
 * Loads the library at libraryPath and binds play and stop, all inside one
 * enterLibrary/leaveLibrary span, so messages that arrive meanwhile are held.
 */
#include "tester.h"

namespace {

LibraryEntry findEntry(HMODULE module, const char* name) {
    // FARPROC stands for any export; the detour through void (*)() keeps the cast explicit.
    return reinterpret_cast<LibraryEntry>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void bindLibrary(HWND owner) {
    enterLibrary();
    library = LoadLibraryA(libraryPath);
    if (library != nullptr) {
        playEntry = findEntry(library, "play");
        // stop is looked up only when play was found. Without both, the module is freed and
        // library is reset to null, which is what the dialog's checks test.
        if (playEntry != nullptr) stopEntry = findEntry(library, "stop");
        if (playEntry == nullptr || stopEntry == nullptr) {
            FreeLibrary(library);
            library = nullptr;
        }
    }
    leaveLibrary(owner);
    if (library != nullptr) return;
    // The error box is shown only after leaveLibrary, outside the held span.
    MessageBoxA(owner, "Invalid Module File!", "Error", MB_ICONERROR);
}
