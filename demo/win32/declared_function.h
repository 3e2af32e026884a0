// Calls into Tarvolin.dll declared by export name: the library is loaded, and each function looked
// up, on its first call, the way a form program's declared calls behave. The library stays loaded
// until the process ends.
#pragma once

// An export without parameters in the cdecl convention, declared with its result type: a one-byte
// truth value for play and stop, an int for about. The form uses none of the results.
template <typename Result>
struct DeclaredFunction {
    const char* name;
    Result(__cdecl* entry)() = nullptr;
};

using ExportAddress = void (*)();

// Set while a declared function runs.
extern bool insideLibrary;

// The export's address, loading Tarvolin.dll first if need be. Null when the library or the
// export cannot be found; the error has then been shown to the user, and the program is to end.
ExportAddress bindDeclared(const char* name);

// False when the call could not be made (see bindDeclared).
template <typename Result>
bool callDeclared(DeclaredFunction<Result>& function) {
    if (function.entry == nullptr) {
        const ExportAddress address = bindDeclared(function.name);
        if (address == nullptr) return false;
        function.entry = reinterpret_cast<Result(__cdecl*)()>(address);
    }
    insideLibrary = true;
    function.entry();
    insideLibrary = false;
    return true;
}
