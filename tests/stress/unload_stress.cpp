// A library build loaded, played, stopped and unloaded straight after stop, round after round:
// stop must leave no thread and no code of the library running, or the next instruction the
// render thread or the device callback executes is in unmapped memory.
// Built with AddressSanitizer, LeakSanitizer checks at exit that nothing the library or its sound
// system allocated was lost with their code; the heap's size after the first and the last round is
// printed as a figure (the dynamic loader keeps a few records of every load).
//   unload_stress LIBRARY ROUNDS EXPECTED_PLAY
#include "library_entries.h"
#include "process_figures.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: unload_stress LIBRARY ROUNDS EXPECTED_PLAY\n");
        return 2;
    }
    const long rounds = std::atol(argv[2]);
    const int expectedPlay = std::atoi(argv[3]);
    std::printf("unload_stress: %ld rounds\n", rounds);
    std::fflush(stdout);
    const int threadsBefore = stress::threadCount();
    int failures = 0;
    std::size_t bytesAfterFirst = 0;
    for (long round = 0; round < rounds && failures < 10; ++round) {
        stress::Library library = stress::openLibrary(argv[1]);
        if (!library.handle) return 1;
        const int played = library.play();
        // Long enough in some rounds for the render thread to refill segments, none in others.
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 3 * 15));
        const int stopped = library.stop();
        if (dlclose(library.handle) != 0) {
            std::printf("round %ld: dlclose failed: %s\n", round, dlerror());
            return 1;
        }
        // Whatever of the library still ran would crash now, with its code unmapped.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const int threads = stress::settledThreadCount(threadsBefore);
        if (played != expectedPlay || stopped != 1 || threads != threadsBefore) {
            std::printf("round %ld: play=%d stop=%d threads=%d (before %d)\n", round, played,
                        stopped, threads, threadsBefore);
            ++failures;
        }
        if (round == 0) bytesAfterFirst = stress::allocatedBytes();
    }
    const std::size_t bytesAfterLast = stress::allocatedBytes();
    std::printf("rounds=%ld threads-before=%d threads-after=%d failed-rounds=%d\n", rounds,
                threadsBefore, stress::threadCount(), failures);
    std::printf("heap-bytes-after-first-round=%zu heap-bytes-after-last-round=%zu\n",
                bytesAfterFirst, bytesAfterLast);
    const bool ok = failures == 0;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    std::fflush(stdout);
    return ok ? 0 : 1;
}
