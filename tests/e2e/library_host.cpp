// A host program that loads a Tarvolin library at run time, as users' programs do, plays for a
// while and stops. It prints the selector the song bank picks at the second play was called, so
// that a test can render the same song offline and compare.
//   library_host LIBRARY SECONDS [play-twice | java]
// With java, the library is the Java build and its native methods are called as a Java virtual
// machine calls them (the environment and class arguments are never looked at).
#include "random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#ifdef _WIN32
#include <windows.h>
using LibraryHandle = HMODULE;
static LibraryHandle openLibrary(const char* path) {
    return LoadLibraryA(path);
}
static void* entry(LibraryHandle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
static void closeLibrary(LibraryHandle library) {
    FreeLibrary(library);
}
static void pause(double seconds) {
    Sleep(static_cast<DWORD>(seconds * 1000));
}
#else
#include <dlfcn.h>
using LibraryHandle = void*;
static LibraryHandle openLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
static void* entry(LibraryHandle library, const char* name) {
    return dlsym(library, name);
}
static void closeLibrary(LibraryHandle library) {
    dlclose(library);
}
static void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
#endif

using Entry = unsigned char (*)();
#ifdef _WIN32
using NativeMethod = unsigned char(__stdcall*)(void*, void*);
// 32-bit JNI functions are stdcall and their names decorated with the arguments' size.
constexpr const char* javaPlay =
    sizeof(void*) == 4 ? "_Java_zedu_Tarvolin_play@8" : "Java_zedu_Tarvolin_play";
constexpr const char* javaStop =
    sizeof(void*) == 4 ? "_Java_zedu_Tarvolin_stop@8" : "Java_zedu_Tarvolin_stop";
#else
using NativeMethod = unsigned char (*)(void*, void*);
constexpr const char* javaPlay = "Java_zedu_Tarvolin_play";
constexpr const char* javaStop = "Java_zedu_Tarvolin_stop";
#endif

static NativeMethod javaPlayMethod = nullptr;
static NativeMethod javaStopMethod = nullptr;
static unsigned char playJava() {
    return javaPlayMethod(nullptr, nullptr);
}
static unsigned char stopJava() {
    return javaStopMethod(nullptr, nullptr);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: library_host LIBRARY SECONDS [play-twice]\n");
        return 2;
    }
    LibraryHandle library = openLibrary(argv[1]);
    if (!library) {
        std::fprintf(stderr, "library_host: cannot load %s\n", argv[1]);
        return 1;
    }
    const bool java = argc > 3 && std::strcmp(argv[3], "java") == 0;
    auto play = reinterpret_cast<Entry>(entry(library, "play"));
    auto stop = reinterpret_cast<Entry>(entry(library, "stop"));
    if (java) {
        javaPlayMethod = reinterpret_cast<NativeMethod>(entry(library, javaPlay));
        javaStopMethod = reinterpret_cast<NativeMethod>(entry(library, javaStop));
        play = javaPlayMethod ? playJava : nullptr;
        stop = javaStopMethod ? stopJava : nullptr;
    }
    if (!play || !stop) {
        std::fprintf(stderr, "library_host: %s lacks play or stop\n", argv[1]);
        return 1;
    }
    const bool twice = argc > 3 && std::strcmp(argv[3], "play-twice") == 0;
    std::printf("stop-first=%d\n", stop());
    // The song bank picks its song from the calendar second at the very start of play, microseconds
    // after this reading; the rest of play (loading, pre-rendering, opening the device) follows.
    std::time_t second = std::time(nullptr);
    unsigned char played = play();
    if (twice) {
        // The second play picks again, at its own second; a first play can take long enough
        // (a device opened for the first time) to start in an earlier one.
        second = std::time(nullptr);
        played = play();
    }
    std::printf("play=%d\n", played);
    std::printf("selector=%d\n", tarvolin::randomInRangeAt(second, 1, 28));
    std::fflush(stdout);
    pause(std::atof(argv[2]));
    std::printf("stop=%d\n", stop());
    std::printf("stop-again=%d\n", stop());
    closeLibrary(library);
    return 0;
}
