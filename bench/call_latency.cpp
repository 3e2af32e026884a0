// How long a host waits in play and stop: the library loaded at run time as hosts load it, play
// from silence, a play that replaces the playing song, and stop, each after the music has played
// for 0, 0.1, 1 and 3 seconds. Prints, per call and moment, the median, the 95th percentile and
// the longest wait in milliseconds.
//   call_latency LIBRARY [CALLS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
namespace {
using LibraryHandle = HMODULE;
LibraryHandle openLibrary(const char* path) {
    return LoadLibraryA(path);
}
// Returns null when the library has no such symbol; `main` checks for that.
void* entry(LibraryHandle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
void closeLibrary(LibraryHandle library) {
    FreeLibrary(library);
}
// The conversion truncates to whole milliseconds: 0.1 s becomes 100 ms.
void pause(double seconds) {
    Sleep(static_cast<DWORD>(seconds * 1000));
}
} // namespace
#else
#include <dlfcn.h>

#include <thread>
namespace {
using LibraryHandle = void*;
LibraryHandle openLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
void* entry(LibraryHandle library, const char* name) {
    return dlsym(library, name);
}
void closeLibrary(LibraryHandle library) {
    dlclose(library);
}
void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
} // namespace
#endif

namespace {

using Entry = unsigned char (*)();

struct Timed {
    double milliseconds;
    unsigned char result;
};

// Times one call on the steady clock and returns the elapsed milliseconds with the call's byte
// result. `main` treats the call as successful only when that byte is 1.
Timed timed(Entry call) {
    const auto start = std::chrono::steady_clock::now();
    const unsigned char result = call();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return {spent.count(), result};
}

struct Figures {
    double median, p95, longest;
};

// Nearest-rank figures on a sorted copy: the index is q × (n − 1) rounded half up. With 20 values
// the median is index 10 (9.5 rounded) and the 95th percentile index 18 (18.05 rounded); the
// longest is the last element.
Figures figures(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
        return values[i];
    };
    return {at(0.5), at(0.95), values.back()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: call_latency LIBRARY [CALLS]\n");
        return 2;
    }
    const int calls = argc > 2 ? std::atoi(argv[2]) : 20;
    // On POSIX, `RTLD_NOW` resolves every symbol at load, so the first timed play doesn't pay for
    // lazy binding.
    LibraryHandle library = openLibrary(argv[1]);
    if (!library) {
        std::fprintf(stderr, "call_latency: cannot load %s\n", argv[1]);
        return 1;
    }
    // `play` and `stop` are looked up as unmangled symbols taking no arguments and returning a
    // byte.
    auto play = reinterpret_cast<Entry>(entry(library, "play"));
    auto stop = reinterpret_cast<Entry>(entry(library, "stop"));
    if (!play || !stop) {
        std::fprintf(stderr, "call_latency: %s lacks play or stop\n", argv[1]);
        return 1;
    }
    std::printf("%-6s %-14s %9s %9s %9s\n", "after", "call", "median", "p95", "longest");
    int failures = 0;
    // For each delay, every round plays from silence, waits, plays again over the running song,
    // waits again, then stops. The round therefore ends in silence, ready for the next.
    for (const double after : {0.0, 0.1, 1.0, 3.0}) {
        std::vector<double> plays, replacing, stops;
        for (int i = 0; i < calls; ++i) {
            const Timed first = timed(play);
            pause(after);
            const Timed second = timed(play);
            pause(after);
            const Timed last = timed(stop);
            // A round counts as failed if any of its three calls returns anything but 1. Its
            // timings are still recorded.
            if (first.result != 1 || second.result != 1 || last.result != 1) ++failures;
            plays.push_back(first.milliseconds);
            replacing.push_back(second.milliseconds);
            stops.push_back(last.milliseconds);
        }
        // Holds references to the three vectors rather than copies; `figures` then sorts its own
        // copy.
        const struct {
            const char* name;
            const std::vector<double>& values;
        } rows[] = {{"play", plays}, {"replacing play", replacing}, {"stop", stops}};
        for (const auto& row : rows) {
            const Figures f = figures(row.values);
            std::printf("%-6.1f %-14s %9.2f %9.2f %9.2f\n", after, row.name, f.median, f.p95,
                        f.longest);
        }
        std::fflush(stdout);
    }
    closeLibrary(library);
    if (failures) std::printf("%d rounds where a call failed\n", failures);
    // The exit status is nonzero if any round had a failed call, after the full table is printed.
    return failures == 0 ? 0 : 1;
}
