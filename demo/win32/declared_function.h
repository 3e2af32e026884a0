// Calls into Tarvolin.dll declared by export name: the library is loaded, and each function looked
// up, on its first call, the way a form program's declared calls behave.
#pragma once

// play, stop and about: no parameters, cdecl. The form uses none of their results, so it declares
// none; each comes back in a register that the caller is free to ignore.
using LibraryEntry = void(__cdecl*)();

struct DeclaredFunction {
    const char* name;
    LibraryEntry entry;
};

// False when Tarvolin.dll or the export cannot be found; the error has then been shown to the
// user, and the program is to end.
bool callDeclared(DeclaredFunction& function);
