// Thousands of play/stop cycles through a library build loaded at run time: random short waits
// between play and stop (none at all in some cycles, so stop meets the render thread's first
// segments), and play twice in a row in every fourth cycle. Every cycle must end with as many
// threads as before the first play; after the last, the heap must hold what it held before.
//   play_stop_stress LIBRARY CYCLES EXPECTED_PLAY [SEED]
// EXPECTED_PLAY is 1 with a device (SDL's dummy driver), 0 without one (play fails, stop frees).
#include "library_entries.h"
#include "process_figures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int sanitizerThreads = 1;
#else
constexpr int sanitizerThreads = 0;
#endif
#else
constexpr int sanitizerThreads = 0;
#endif
} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: play_stop_stress LIBRARY CYCLES EXPECTED_PLAY [SEED]\n");
        return 2;
    }
    const long cycles = std::atol(argv[2]);
    const int expectedPlay = std::atoi(argv[3]);
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atol(argv[4])) : 1u;
    std::printf("play_stop_stress: %ld cycles, seed %u\n", cycles, seed);
    std::fflush(stdout);

    stress::Library library = stress::openLibrary(argv[1]);
    if (!library.handle) return 1;
    const int threadsAtLoad = stress::threadCount();
    // One cycle first: what the sound system sets up once per process (its drivers, its hints) is
    // not the library's to give back.
    const int warmPlay = library.play();
    const int warmStop = library.stop();
    if (warmPlay != expectedPlay || warmStop != 1) {
        std::printf("warm-up cycle: play=%d stop=%d\n", warmPlay, warmStop);
        return 1;
    }
    const std::size_t bytesBefore = stress::allocatedBytes();
    // Counted after the first cycle: ThreadSanitizer starts a thread of its own by then. Any
    // other thread more than at load is one the first cycle left behind.
    const int threadsBefore = stress::settledThreadCount(threadsAtLoad + sanitizerThreads);
    std::printf("threads-at-load=%d threads-after-first-cycle=%d\n", threadsAtLoad, threadsBefore);

    std::mt19937 random(seed);
    long plays = 0;
    long doublePlays = 0;
    long waitsMicroseconds = 0;
    int failures = 0;
    long exitingThreadsSeen = 0; // cycles where a joined thread was still listed for a moment
    const auto started = std::chrono::steady_clock::now();
    for (long cycle = 0; cycle < cycles && failures < 10; ++cycle) {
        const bool twice = random() % 4 == 0;
        // No wait in one cycle in eight, otherwise up to 2 ms.
        const long wait = random() % 8 == 0 ? 0 : static_cast<long>(random() % 2000);
        int played = library.play();
        ++plays;
        if (twice) {
            const int again = library.play();
            ++plays;
            ++doublePlays;
            if (again != played) played = -1;
        }
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
        waitsMicroseconds += wait;
        const int stopped = library.stop();
        const int stoppedAgain = library.stop();
        int threads = stress::threadCount();
        if (threads != threadsBefore) {
            ++exitingThreadsSeen;
            threads = stress::settledThreadCount(threadsBefore);
        }
        if (played != expectedPlay || stopped != 1 || stoppedAgain != 0 ||
            threads != threadsBefore) {
            std::printf("cycle %ld: play=%d stop=%d stop-again=%d threads=%d (before %d)\n", cycle,
                        played, stopped, stoppedAgain, threads, threadsBefore);
            ++failures;
        }
        if ((cycle + 1) % 1000 == 0) {
            std::printf("  %ld cycles\n", cycle + 1);
            std::fflush(stdout);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::size_t bytesAfter = stress::allocatedBytes();
    const int threadsAfter = stress::threadCount();

    std::printf("cycles=%ld plays=%ld double-plays=%ld waited=%.1fs seconds=%.1f\n", cycles, plays,
                doublePlays, static_cast<double>(waitsMicroseconds) / 1e6, seconds);
    std::printf("heap-bytes-before=%zu heap-bytes-after=%zu\n", bytesBefore, bytesAfter);
    std::printf("threads-before=%d threads-after=%d\n", threadsBefore, threadsAfter);
    std::printf("cycles-with-a-thread-still-exiting=%ld\n", exitingThreadsSeen);
    std::printf("failed-cycles=%d\n", failures);
    // The library stays loaded: LeakSanitizer's report at exit then names its functions.
    const bool ok = failures == 0 && threadsBefore == threadsAtLoad + sanitizerThreads &&
                    bytesAfter == bytesBefore && threadsAfter == threadsBefore;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    std::fflush(stdout);
    return ok ? 0 : 1;
}
