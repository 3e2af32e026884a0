/*
 * Wraps the module's tick handler so that each tick first checks for the song's end, then runs the
 * wrapped handler, records the packed position for the ring segment now being rendered, and adds
 * the tick's length to the frame count. attachSongClock must run before output starts, and
 * songClockEnd and songClockPosition read the atomics these ticks write.
 */
#include "song_clock.h"

#include "output.h"
#include "song_end.h"
#include "tick_driver.h"

#include <algorithm>

namespace tool {

namespace {

struct SongClock {
    tarvolin::TickHandler inner;
    tarvolin::SongEndWatch watch;
    std::int64_t frames; // rendered before the next tick
    std::int32_t passes;
    std::int32_t passesDone;
    std::atomic<std::int64_t> end{-1};
    std::atomic<std::uint32_t> positions[tarvolin::segmentCount];
};

SongClock clock;

// Order goes in the top 8 bits, pattern in the next 8 and row in the low 16: order 3, pattern 5,
// row 12 packs to 0x0305000C.
std::uint32_t pack(const tarvolin::Module& m) {
    const auto order = static_cast<std::uint32_t>(m.orderIndex & 0xFF);
    const auto pattern = static_cast<std::uint32_t>(m.orderTable[order]);
    const auto row = static_cast<std::uint32_t>(m.row & 0xFFFF);
    return order << 24 | pattern << 16 | row;
}

void clockedTick(tarvolin::Module* module) {
    if (clock.passes > 0 && clock.end.load() < 0 &&
        tarvolin::songEndsAtTick(clock.watch, *module)) {
        // The end is the frame count before this tick, so the tick that starts the song over is
        // not part of the last pass.
        if (++clock.passesDone == clock.passes) {
            clock.end.store(clock.frames);
        } else {
            // The next pass starts here: its rows count as new again.
            tarvolin::startSongEndWatch(clock.watch);
            // Feeding this tick to the fresh watch marks its row as seen in the new pass.
            tarvolin::songEndsAtTick(clock.watch, *module);
        }
    }
    clock.inner(module);
    clock.positions[tarvolin::output.renderIndex].store(pack(*module));
    // The floor of 1 keeps the count growing even when a tick holds no samples.
    clock.frames += std::max(module->samplesPerTick, std::int32_t{1});
}

} // namespace

void attachSongClock(tarvolin::Module* module, std::int32_t passes) {
    clock.inner = module->tickHandler ? module->tickHandler : tarvolin::handleTick;
    tarvolin::startSongEndWatch(clock.watch);
    clock.frames = 0;
    clock.passes = passes;
    clock.passesDone = 0;
    clock.end.store(-1);
    for (auto& position : clock.positions)
        position.store(0);
    module->tickHandler = clockedTick;
}

std::int64_t songClockEnd() {
    return clock.end.load();
}

SongPosition songClockPosition(std::int32_t segment) {
    // The index wraps by segmentCount, so any segment count maps to a slot.
    const std::uint32_t p = clock.positions[segment % tarvolin::segmentCount].load();
    return {static_cast<std::int32_t>(p >> 24), static_cast<std::int32_t>((p >> 16) & 0xFF),
            static_cast<std::int32_t>(p & 0xFFFF)};
}

} // namespace tool
