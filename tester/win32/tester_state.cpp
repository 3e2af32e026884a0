#include "tester.h"

char libraryPath[MAX_PATH] = {};
HMODULE library = nullptr;
LibraryEntry playEntry = nullptr;
LibraryEntry stopEntry = nullptr;

namespace {

struct HeldMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
bool insideLibrary = false;
HeldMessage held[16];
int heldCount = 0;

} // namespace

void enterLibrary() {
    insideLibrary = true;
}

void leaveLibrary(HWND dialog) {
    insideLibrary = false;
    for (int i = 0; i < heldCount; ++i)
        PostMessageA(dialog, held[i].message, held[i].wParam, held[i].lParam);
    heldCount = 0;
}

bool heldForLater(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!insideLibrary || (message != WM_COMMAND && message != WM_CLOSE)) return false;
    // Posting it back at once would not do: a sound system that pumps messages while it waits would
    // hand it straight back, over and over.
    if (heldCount < static_cast<int>(sizeof held / sizeof held[0]))
        held[heldCount++] = {message, wParam, lParam};
    return true;
}
