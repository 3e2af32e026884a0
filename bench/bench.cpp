// Renders the busy fixture modules and the song bank's images with Tarvolin, libopenmpt and libxmp
// (linear interpolation for all, into memory) and prints seconds of audio per CPU second, also
// for each of the mixer's loop variants; times the pre-render of the ring that startOutput does
// (SDL's dummy driver as the device); counts allocations while rendering.
//
//   tarvolin_bench [--seconds S] [--repeats R]
//   tarvolin_bench --syscall-probe   (for strace: renders between two marker writes to stderr)
//   tarvolin_bench --profile [S [IMAGE]]  (for perf: Tarvolin alone, the 32-channel module and
//                                     the bank, or one image: Java, 1 to 27)
//   tarvolin_bench --hashes [S [busy]]  (a hash of the output and the voices after every segment
//                                     per module and loop variant, for the busy modules and the
//                                     bank, or the busy modules only: bits must not change with
//                                     speed work)
#include "allocation_counter.h"
#include "peers.h"

#include "busy_module.h"
#include "xm_writer.h"

#include "memory_stream.h"
#include "mixer.h"
#include "module.h"
#include "output.h"
#include "stream.h"
#include "voice.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Channel counts of the busy fixture modules. Every speed table, hash run and pre-render row walks
// these four in this order.
constexpr int channelCounts[] = {4, 8, 16, 32};

// CPU time of the calling thread only, so time spent sleeping or in other threads (such as an
// audio device thread) stays out of render timings.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Monotonic wall time in seconds. Only differences are used, since the steady clock's epoch is
// unspecified.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Shared scratch buffer for every player's render: 4096 interleaved stereo frames of 16-bit
// samples, the largest chunk `renderTime` and `allocationsWhileRendering` ever ask for. It is
// allocated at static initialisation, before any counting starts.
std::vector<std::int16_t> buffer(2 * 4096);

// The bank's images as music: the Java image, then images 1 to 27, read from the source tree.
struct Image {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Returns 28 entries in fixed order: index 0 named Java, the rest named by bare number. An
// unreadable file still yields an entry, with empty bytes, after a warning on stderr.
std::vector<Image> bankImages() {
    std::vector<Image> images;
    for (int i = 0; i <= 27; ++i) {
        char path[64];
        // `%02d` pads numbers below 10, so image 3 is read from `songbank/data/image03.xm`.
        if (i == 0)
            std::snprintf(path, sizeof path, "java/data/module.xm");
        else
            std::snprintf(path, sizeof path, "songbank/data/image%02d.xm", i);
        // Paths are joined onto `TARVOLIN_SOURCE_DIR`, so the files come from the source tree
        // whatever the working directory is.
        std::ifstream file(std::string(TARVOLIN_SOURCE_DIR) + "/" + path, std::ios::binary);
        // Reads the whole file through `istreambuf_iterator`. A file that failed to open gives an
        // empty vector, which the next line reports.
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
        if (bytes.empty()) std::fprintf(stderr, "tarvolin_bench: cannot read %s\n", path);
        images.push_back({i == 0 ? std::string("Java") : std::to_string(i), std::move(bytes)});
    }
    return images;
}

// CPU seconds to render `seconds` of audio, the best of `repeats` runs.
double renderTime(const bench::Player& player, const std::vector<std::uint8_t>& module,
                  double seconds, int repeats) {
    // Starts huge so the first run always becomes the best.
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        // Each repeat reopens the module so every run starts from the song's beginning. A refusal
        // returns -1 to the caller.
        if (!player.open(module)) return -1;
        // Frames at 44100 Hz. For example, 120 s gives 5,292,000 frames: 1291 chunks of 4096 and a
        // final one of 4064.
        auto left = static_cast<std::int64_t>(seconds * 44100);
        // Timing starts after `open` and ends before `close`, so loading and teardown are not
        // counted.
        const double start = threadSeconds();
        while (left > 0) {
            const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(left, 4096));
            player.render(buffer.data(), n);
            left -= n;
        }
        // The minimum over repeats discards runs slowed by other activity on the machine.
        best = std::min(best, threadSeconds() - start);
        player.close();
    }
    return best;
}

// The counting allocator hooks the whole process, so allocations made inside libopenmpt or libxmp
// count just like the player's own.
std::int64_t allocationsWhileRendering(const bench::Player& player,
                                       const std::vector<std::uint8_t>& module, double seconds) {
    if (!player.open(module)) return -1;
    player.render(buffer.data(), 4096); // past any set-up done on the first call
    // Counting starts only after `open` and the warm-up render, so loading and first-call set-up
    // are excluded. `close` follows the stop for the same reason.
    bench::startCountingAllocations();
    auto left = static_cast<std::int64_t>(seconds * 44100);
    while (left > 0) {
        const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(left, 4096));
        player.render(buffer.data(), n);
        left -= n;
    }
    const std::int64_t count = bench::stopCountingAllocations();
    player.close();
    return count;
}

// The bytes `openServed` hands out. `load` points it at its argument, so that vector must outlive
// every read the module makes from the stream.
const std::vector<std::uint8_t>* served = nullptr;
// Stream-open hook: it ignores the name and opens a memory stream over the served bytes. The size
// is passed as `int32`, so a module must fit in that range.
void* openServed(const char*) {
    return tarvolin::memoryStreamCreate(served->data(), static_cast<std::int32_t>(served->size()));
}

// Installs hooks that make any stream the loader opens read these bytes. The name given to
// `createModule` is ignored by `openServed`.
tarvolin::Module* load(const std::vector<std::uint8_t>& bytes) {
    served = &bytes;
    tarvolin::setStreamHooks(openServed, tarvolin::memoryStreamClose, tarvolin::memoryStreamRead,
                             tarvolin::memoryStreamSeek, tarvolin::memoryStreamTell);
    return tarvolin::createModule("bench", nullptr);
}

struct Timing {
    double wall;
    double cpu;
};

// Takes the vector by value and sorts the copy; with the 7 runs used here the middle is index 3.
// Sorting is by wall time only, so the returned `cpu` belongs to the median-wall run and is not
// itself a median of CPU times.
Timing median(std::vector<Timing> runs) {
    std::sort(runs.begin(), runs.end(), [](Timing a, Timing b) { return a.wall < b.wall; });
    return runs[runs.size() / 2];
}

// startOutput whole: device open, pre-render of all 100 segments, device start, thread start.
Timing startOutputTime(tarvolin::Module* module) {
    std::vector<Timing> runs;
    // Seven full start/stop cycles, so every start performs the same device open and pre-render
    // from a stopped module.
    for (int r = 0; r < 7; ++r) {
        const double wall = wallSeconds();
        const double cpu = threadSeconds();
        const bool started = tarvolin::startOutput(module);
        // Recorded before `stopOutput`, so the cost of stopping is excluded.
        runs.push_back({wallSeconds() - wall, threadSeconds() - cpu});
        tarvolin::stopOutput(module);
        // A failed start abandons the measurement and reports -1 for both figures; `stopOutput`
        // has still been called for that run.
        if (!started) return {-1, -1};
    }
    return median(runs);
}

// The pre-render alone: the same reset, then the 100 segments.
Timing preRenderTime(tarvolin::Module* module) {
    std::vector<Timing> runs;
    for (int r = 0; r < 7; ++r) {
        // `startOfflineOutput` performs the reset without a device. It lies outside the timed
        // span, so only segment rendering is measured.
        tarvolin::startOfflineOutput(module);
        const double wall = wallSeconds();
        const double cpu = threadSeconds();
        // From a reset index of 0, this renders each segment once before `renderIndex` wraps back
        // to 0.
        do
            tarvolin::renderSegment();
        while (tarvolin::output.renderIndex != 0);
        runs.push_back({wallSeconds() - wall, threadSeconds() - cpu});
        tarvolin::stopOutput(module);
    }
    return median(runs);
}

// Renders 2000 segments of the 32-channel module between two marker writes to stderr. An strace
// log can then be cut at the markers, and every system call between them belongs to rendering.
// Loading and output start happen before the first marker.
int syscallProbe() {
    const auto bytes = xmw::write(fixture::busyModule(32));
    tarvolin::Module* module = load(bytes);
    if (!module || !tarvolin::startOfflineOutput(module)) return 1;
    const char begin[] = "tarvolin-bench: rendering begins\n";
    const char end[] = "tarvolin-bench: rendering ends\n";
    // Raw `write` rather than stdio, so each marker is exactly one system call. `sizeof - 1` drops
    // the terminating NUL.
    if (write(2, begin, sizeof begin - 1) < 0) return 1;
    for (int k = 0; k < 2000; ++k)
        tarvolin::renderSegment();
    if (write(2, end, sizeof end - 1) < 0) return 1;
    tarvolin::stopOutput(module);
    tarvolin::destroyModule(module);
    return 0;
}

// Tarvolin alone, for a profiler: the 32-channel module, then every image of the bank; or only
// the image named (Java, 1 to 27).
int profile(double seconds, const char* only) {
    // Names the active mixer loop variant, since the profile depends on it.
    std::printf("mixer loops: %s\n", tarvolin::mixVariantName(tarvolin::currentMixVariant()));
    double cpu = 0;
    int rendered = 0;
    if (!only) {
        // A single repeat: a profiler wants the work done, not the best timing.
        cpu += renderTime(bench::tarvolinPlayer, xmw::write(fixture::busyModule(32)), seconds, 1);
        ++rendered;
    }
    for (const Image& image : bankImages()) {
        // Names are "Java" or bare numbers, so `--profile 60 7` selects image 7, while `07`
        // matches nothing and renders no image.
        if (only && image.name != only) continue;
        cpu += renderTime(bench::tarvolinPlayer, image.bytes, seconds, 1);
        ++rendered;
    }
    // Total audio is rendered × seconds. For example, 60 s over the busy module and all 28 images
    // prints 1740 s.
    std::printf("%.0f s of audio in %.3f CPU seconds\n", rendered * seconds, cpu);
    return 0;
}

// FNV-1a, 64 bits.
std::uint64_t hashBytes(std::uint64_t hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 0x100000001b3;
    return hash;
}

// The output of every segment and the whole voice table after it, for S seconds.
std::uint64_t renderHash(const std::vector<std::uint8_t>& bytes, double seconds) {
    tarvolin::Module* module = load(bytes);
    // A module that fails to load or start hashes to 0.
    if (!module || !tarvolin::startOfflineOutput(module)) return 0;
    // The FNV-1a 64-bit offset basis. The hash runs on across all segments, so it depends on their
    // order as well as their content.
    std::uint64_t hash = 0xcbf29ce484222325;
    // Whole segments only: `seconds × 44100` is truncated to a count of `segmentFrames`-long
    // segments.
    const auto segments = static_cast<std::int64_t>(seconds * 44100 / tarvolin::segmentFrames);
    for (std::int64_t k = 0; k < segments; ++k) {
        // Read before `renderSegment` advances it, so it names the segment about to be written.
        const std::int32_t segment = tarvolin::output.renderIndex;
        tarvolin::renderSegment();
        // The segment starts 2 × segment × `segmentFrames` samples into the ring; its length is 4
        // bytes per stereo frame of two `int16` samples.
        hash = hashBytes(hash, tarvolin::output.ring + 2 * segment * tarvolin::segmentFrames,
                         4 * std::size_t{tarvolin::segmentFrames});
        for (const tarvolin::Voice& v : tarvolin::voiceTable) {
            // Every field but the sample's address, which differs between runs.
            const std::int32_t fields[] = {v.index,
                                           v.volume,
                                           v.frequency,
                                           v.panning,
                                           v.splitVolume,
                                           v.splitPanning,
                                           static_cast<std::int32_t>(v.startOffset),
                                           v.sample ? 1 : 0,
                                           v.targetLeft,
                                           v.targetRight,
                                           static_cast<std::int32_t>(v.position),
                                           static_cast<std::int32_t>(v.fraction),
                                           static_cast<std::int32_t>(v.stepFraction),
                                           static_cast<std::int32_t>(v.stepInteger),
                                           v.direction,
                                           v.rampTargetLeft,
                                           v.rampTargetRight,
                                           v.currentLeft,
                                           v.currentRight,
                                           v.rampFramesLeft};
            // Hashes the array's raw bytes, so byte order is part of the result. Hashes compare
            // only between machines of the same kind.
            hash = hashBytes(hash, fields, sizeof fields);
            // The ramp steps are floats hashed by their bit patterns, so any change in rounding
            // changes the hash.
            const float steps[] = {v.rampStepLeft, v.rampStepRight};
            hash = hashBytes(hash, steps, sizeof steps);
        }
    }
    tarvolin::stopOutput(module);
    tarvolin::destroyModule(module);
    return hash;
}

// Prints one line per variant and module: the module name, the variant name and a 16-hex-digit
// hash. The four busy modules come first, then images Java to 27 unless `busyOnly` is set.
int hashes(double seconds, bool busyOnly) {
    std::vector<Image> modules;
    for (int channels : channelCounts)
        modules.push_back(
            {"busy" + std::to_string(channels), xmw::write(fixture::busyModule(channels))});
    if (!busyOnly)
        for (Image& image : bankImages())
            modules.push_back({"image" + image.name, std::move(image.bytes)});
    for (const tarvolin::MixVariant variant : tarvolin::mixVariants) {
        // Variants this processor can't run are skipped. `useMixVariant` also switches the mixer,
        // so the last usable variant stays active afterwards.
        if (!tarvolin::useMixVariant(variant)) continue;
        for (const Image& module : modules)
            std::printf("%s %s %016llx\n", module.name.c_str(), tarvolin::mixVariantName(variant),
                        static_cast<unsigned long long>(renderHash(module.bytes, seconds)));
    }
    return 0;
}

// Above 1 means index 0 is faster than the faster of indices 1 and 2. For example, speeds 300, 200
// and 250 give 1.20.
double ratioToFasterPeer(const double speed[3]) {
    return speed[0] / std::max(speed[1], speed[2]);
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 120;
    int repeats = 3;
    // Arguments are scanned in order. `--syscall-probe`, `--profile` and `--hashes` return at
    // once, so later arguments are never read and an earlier `--seconds` or `--repeats` has no
    // effect on them.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--syscall-probe")) return syscallProbe();
        // Optional positional values follow: `--profile 30 7` renders image 7 for 30 s; with none
        // given, 60 s over everything.
        if (!std::strcmp(argv[i], "--profile"))
            return profile(i + 1 < argc ? std::atof(argv[i + 1]) : 60,
                           i + 2 < argc ? argv[i + 2] : nullptr);
        // Only the literal word `busy` as the second value limits the run to the busy modules.
        if (!std::strcmp(argv[i], "--hashes"))
            return hashes(i + 1 < argc ? std::atof(argv[i + 1]) : 60,
                          i + 2 < argc && !std::strcmp(argv[i + 2], "busy"));
        // A trailing `--seconds` or `--repeats` with no value falls through to the usage message.
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--repeats") && i + 1 < argc)
            repeats = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: tarvolin_bench [--seconds S] [--repeats R] | "
                                 "--syscall-probe | --profile [S]\n");
            return 2;
        }
    }
    // Order matters: index 0 is the player under test, which `ratioToFasterPeer` compares with
    // indices 1 and 2.
    const bench::Player* players[] = {&bench::tarvolinPlayer, &bench::openmptPlayer,
                                      &bench::xmpPlayer};
    // Kept so the variant table can mark it and restore it afterwards.
    const tarvolin::MixVariant chosen = tarvolin::currentMixVariant();

    std::printf("Offline render, 16-bit stereo 44100 Hz, linear interpolation, %.0f s of audio, "
                "best of %d; mixer loops: %s\n",
                seconds, repeats, tarvolin::mixVariantName(chosen));
    std::printf("seconds of audio per CPU second (higher is faster)\n\n");
    std::printf("| module | tarvolin | libopenmpt | libxmp | tarvolin / faster peer |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (int channels : channelCounts) {
        const auto bytes = xmw::write(fixture::busyModule(channels));
        double speed[3];
        for (int p = 0; p < 3; ++p)
            speed[p] = seconds / renderTime(*players[p], bytes, seconds, repeats);
        std::printf("| busy, %d channels | %.0f | %.0f | %.0f | %.2f× |\n", channels, speed[0],
                    speed[1], speed[2], ratioToFasterPeer(speed));
        std::fflush(stdout);
    }

    // The bank as music: each image for the same length, looping where the song loops.
    const std::vector<Image> images = bankImages();
    std::printf("\nThe song bank's %zu images as music, %.0f s each:\n\n", images.size(), seconds);
    std::printf("| image | tarvolin | libopenmpt | libxmp | tarvolin / faster peer |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    double totalCpu[3] = {0, 0, 0};
    double lowest = 1e30;
    double highest = 0;
    int measured = 0;
    for (const Image& image : images) {
        double cpu[3];
        for (int p = 0; p < 3; ++p)
            cpu[p] = renderTime(*players[p], image.bytes, seconds, repeats);
        // An image refused by any player is marked and left out of the totals, the ratio range and
        // `measured`, so the three players are compared on the same images.
        if (cpu[0] < 0 || cpu[1] < 0 || cpu[2] < 0) {
            std::printf("| %s | %s | %s | %s | — |\n", image.name.c_str(),
                        cpu[0] < 0 ? "refused" : "", cpu[1] < 0 ? "refused" : "",
                        cpu[2] < 0 ? "refused" : "");
            continue;
        }
        double speed[3];
        for (int p = 0; p < 3; ++p) {
            speed[p] = seconds / cpu[p];
            totalCpu[p] += cpu[p];
        }
        lowest = std::min(lowest, ratioToFasterPeer(speed));
        highest = std::max(highest, ratioToFasterPeer(speed));
        ++measured;
        std::printf("| %s | %.0f | %.0f | %.0f | %.2f× |\n", image.name.c_str(), speed[0], speed[1],
                    speed[2], ratioToFasterPeer(speed));
        std::fflush(stdout);
    }
    double bankSpeed[3];
    for (int p = 0; p < 3; ++p)
        bankSpeed[p] = measured * seconds / totalCpu[p];
    std::printf("| **all %d** | **%.0f** | **%.0f** | **%.0f** | **%.2f×** |\n", measured,
                bankSpeed[0], bankSpeed[1], bankSpeed[2], ratioToFasterPeer(bankSpeed));
    std::printf("\nPer image, tarvolin / faster peer: %.2f× to %.2f×\n", lowest, highest);

    // The same renders through each of the mixer's loop variants this processor offers.
    std::printf("\nTarvolin by mixer loop variant (seconds of audio per CPU second):\n\n");
    std::printf("| loops | busy 4 | busy 8 | busy 16 | busy 32 | bank, all images |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const tarvolin::MixVariant variant : tarvolin::mixVariants) {
        // Unsupported variants are skipped. A supported one becomes the mixer's active variant for
        // the renders on this row.
        if (!tarvolin::useMixVariant(variant)) continue;
        std::printf("| %s%s |", tarvolin::mixVariantName(variant),
                    variant == chosen ? " (chosen)" : "");
        for (int channels : channelCounts) {
            const auto bytes = xmw::write(fixture::busyModule(channels));
            std::printf(" %.0f |",
                        seconds / renderTime(bench::tarvolinPlayer, bytes, seconds, repeats));
        }
        double cpu = 0;
        for (const Image& image : images)
            cpu += renderTime(bench::tarvolinPlayer, image.bytes, seconds, repeats);
        // All images' audio divided by their summed CPU time.
        std::printf(" %.0f |\n", static_cast<double>(images.size()) * seconds / cpu);
        std::fflush(stdout);
    }
    // Puts back the variant active at start, since the loop leaves the last usable one in place
    // and the later sections render with whatever is set.
    tarvolin::useMixVariant(chosen);

    std::printf("\nAllocations while rendering %.0f s of the 32-channel module:\n\n", seconds);
    const auto busiest = xmw::write(fixture::busyModule(32));
    // Each count covers everything allocated in the process while that player renders.
    for (const bench::Player* player : players)
        std::printf("- %s: %lld\n", player->name,
                    static_cast<long long>(allocationsWhileRendering(*player, busiest, seconds)));

    // Set before `startOutput` is first called here, so the device opened is SDL's dummy driver
    // and no real audio hardware enters the timings.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Length of the whole ring in seconds, the yardstick for the percentage columns.
    const double ring = static_cast<double>(tarvolin::ringFrames) / tarvolin::sampleRate;
    std::printf("\nPre-render of the ring (%d segments, %.4f s of sound), median of 7; device: SDL "
                "dummy driver\n\n",
                tarvolin::segmentCount, ring);
    std::printf("| module | startOutput wall | of the ring | pre-render alone wall | CPU | of "
                "the ring |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (int channels : channelCounts) {
        const auto bytes = xmw::write(fixture::busyModule(channels));
        tarvolin::Module* module = load(bytes);
        // Both measurements use the same module, and each run ends with `stopOutput`, so the
        // pre-render runs start from a stopped module too.
        const Timing start = startOutputTime(module);
        const Timing pre = preRenderTime(module);
        // Percentages set the time against the ring's length. For example, a 5 ms start against a
        // 2-second ring prints 0.25%.
        std::printf("| busy, %d channels | %.2f ms | %.2f%% | %.2f ms | %.2f ms | %.2f%% |\n",
                    channels, start.wall * 1e3, 100 * start.wall / ring, pre.wall * 1e3,
                    pre.cpu * 1e3, 100 * pre.wall / ring);
        tarvolin::destroyModule(module);
    }
    return 0;
}
