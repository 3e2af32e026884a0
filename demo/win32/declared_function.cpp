/*
 * Loads Tarvolin.dll into a handle kept for the whole process and resolves exports by name,
 * showing an error box for each failure.
 */
#include "declared_function.h"

#include <windows.h>

#include <string>

namespace {

constexpr const char* libraryName = "Tarvolin.dll";
HMODULE tarvolin = nullptr;

void reportError(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "TarvolinDemo", MB_ICONERROR);
}

} // namespace

bool insideLibrary = false;

ExportAddress bindDeclared(const char* name) {
    // A failed load leaves the handle null, so the next bind tries the load again.
    if (tarvolin == nullptr) tarvolin = LoadLibraryA(libraryName);
    if (tarvolin == nullptr) {
        reportError(std::string("File not found: ") + libraryName);
        return nullptr;
    }
    // FARPROC stands for any export; callDeclared gives it the declared type.
    const auto address = reinterpret_cast<ExportAddress>(GetProcAddress(tarvolin, name));
    if (address == nullptr)
        reportError(std::string("Can't find DLL entry point ") + name + " in " + libraryName);
    return address;
}
