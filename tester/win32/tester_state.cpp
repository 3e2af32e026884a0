#include "tester.h"

char libraryPath[MAX_PATH] = {};
HMODULE library = nullptr;
LibraryEntry playEntry = nullptr;
LibraryEntry stopEntry = nullptr;
bool insideLibrary = false;
