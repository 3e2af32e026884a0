#include "tester.h"

#include <commdlg.h>

#include <cstddef>

namespace {

// The record as it was before the Windows 2000 additions (pvReserved, dwReserved, FlagsEx): the
// form every version of the dialog accepts, 76 bytes on 32-bit Windows.
constexpr DWORD openFileNameSize =
    static_cast<DWORD>(offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR));
static_assert(sizeof(void*) != 4 || openFileNameSize == 76);

} // namespace

void chooseLibrary(HWND owner) {
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = openFileNameSize;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = "Tarvolin Files (*.dll)\0*.dll\0";
    dialog.lpstrFile = libraryPath;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "dll";
    // Cancelled (or failed): the bound library, if any, stays bound and keeps playing.
    if (!GetOpenFileNameA(&dialog)) return;

    if (library != nullptr) {
        enterLibrary();
        stopEntry();
        FreeLibrary(library);
        leaveLibrary(owner);
    }
    bindLibrary(owner);
}
