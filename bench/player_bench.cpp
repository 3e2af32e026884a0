// The player library through its C API: how long opening a song takes (loading, names and the
// measure of its length) and how fast tarvolin_render_s16 renders, on the busy fixture modules.
//   tarvolin_player_bench [SECONDS] [REPEATS]
#include "busy_module.h"
#include "xm_writer.h"

#include "tarvolin/player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Median CPU milliseconds of opening (and closing) the module.
double openMilliseconds(const std::vector<std::uint8_t>& bytes, int rounds) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        tarvolin_song* song = nullptr;
        const double start = threadSeconds();
        if (tarvolin_open_memory(bytes.data(), bytes.size(), &song) != TARVOLIN_OK) std::exit(1);
        times.push_back((threadSeconds() - start) * 1000.0);
        tarvolin_close(song);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Seconds of audio per CPU second, the best of the repeats, in calls of 4096 frames.
double renderSpeed(const std::vector<std::uint8_t>& bytes, double seconds, int repeats) {
    static std::vector<std::int16_t> frames(2 * 4096);
    double best = 0;
    for (int r = 0; r < repeats; ++r) {
        tarvolin_song* song = nullptr;
        if (tarvolin_open_memory(bytes.data(), bytes.size(), &song) != TARVOLIN_OK) std::exit(1);
        auto left = static_cast<long>(seconds * TARVOLIN_SAMPLE_RATE);
        const double start = threadSeconds();
        while (left > 0) {
            const long n = std::min(left, 4096L);
            if (tarvolin_render_s16(song, frames.data(), n) != n) std::exit(1);
            left -= n;
        }
        best = std::max(best, seconds / (threadSeconds() - start));
        tarvolin_close(song);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
    std::printf("| module | bytes | open (ms, median of 25) | render (s of audio per CPU s) |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (int channels : {4, 8, 16, 32}) {
        const std::vector<std::uint8_t> bytes = xmw::write(fixture::busyModule(channels));
        std::printf("| busy, %d channels | %zu | %.3f | %.0f |\n", channels, bytes.size(),
                    openMilliseconds(bytes, 25), renderSpeed(bytes, seconds, repeats));
    }
    return 0;
}
