#include "declared_function.h"

#include <windows.h>

#include <string>

namespace {

constexpr const char* libraryName = "Tarvolin.dll";
HMODULE tarvolin = nullptr; // stays loaded until the process ends

void reportError(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "TarvolinDemo", MB_ICONERROR);
}

} // namespace

bool callDeclared(DeclaredFunction& function) {
    if (function.entry == nullptr) {
        if (tarvolin == nullptr) tarvolin = LoadLibraryA(libraryName);
        if (tarvolin == nullptr) {
            reportError(std::string("File not found: ") + libraryName);
            return false;
        }
        function.entry = reinterpret_cast<LibraryEntry>(
            reinterpret_cast<void (*)()>(GetProcAddress(tarvolin, function.name)));
        if (function.entry == nullptr) {
            reportError(std::string("Can't find DLL entry point ") + function.name + " in " +
                        libraryName);
            return false;
        }
    }
    function.entry();
    return true;
}
