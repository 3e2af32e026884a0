#pragma once
// A library build loaded at run time, as users' programs load it, and its play and stop.
#include <dlfcn.h>

#include <cstdio>

namespace stress {

using Entry = unsigned char (*)();

struct Library {
    void* handle = nullptr;
    Entry play = nullptr;
    Entry stop = nullptr;
};

// Loads the library and finds play and stop; a null handle (with a message) when either fails.
inline Library openLibrary(const char* path) {
    Library library;
    library.handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library.handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return library;
    }
    library.play = reinterpret_cast<Entry>(dlsym(library.handle, "play"));
    library.stop = reinterpret_cast<Entry>(dlsym(library.handle, "stop"));
    if (!library.play || !library.stop) {
        std::fprintf(stderr, "%s lacks play or stop\n", path);
        dlclose(library.handle);
        library.handle = nullptr;
    }
    return library;
}

} // namespace stress
