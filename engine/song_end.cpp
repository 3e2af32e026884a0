#include "song_end.h"

#include "output.h"
#include "pattern_rows.h"
#include "playback_reset.h"
#include "tick_driver.h"

#include <algorithm>
#include <cstring>

namespace tarvolin {

namespace {

bool inWatch(std::int32_t order, std::int32_t row) {
    return order >= 0 && order < SongEndOrders && row >= 0 && row < SongEndRows;
}

std::int32_t bitIndex(std::int32_t order, std::int32_t row) {
    return order * SongEndRows + row;
}

bool played(const SongEndWatch& watch, std::int32_t order, std::int32_t row) {
    const std::int32_t i = bitIndex(order, row);
    return (watch.played[i >> 3] >> (i & 7)) & 1;
}

void setPlayed(SongEndWatch& watch, std::int32_t order, std::int32_t row, bool value) {
    const std::int32_t i = bitIndex(order, row);
    const auto bit = static_cast<std::uint8_t>(1u << (i & 7));
    if (value)
        watch.played[i >> 3] = static_cast<std::uint8_t>(watch.played[i >> 3] | bit);
    else
        watch.played[i >> 3] = static_cast<std::uint8_t>(watch.played[i >> 3] & ~bit);
}

} // namespace

void startSongEndWatch(SongEndWatch& watch) {
    std::memset(watch.played, 0, sizeof watch.played);
}

bool songEndsAtTick(SongEndWatch& watch, const Module& module) {
    // Only a row's first tick starts a row; a pattern delay stretches the row, it does not repeat
    // it.
    if (module.tick != 0) return false;
    // Before the first row nothing is named yet: the song starts where the reset put it.
    const bool first = module.nextRow < 0 && module.nextOrder < 0;
    const std::int32_t order = module.nextOrder >= 0 ? module.nextOrder : module.orderIndex;
    const std::int32_t row = module.nextRow >= 0 ? module.nextRow : module.row;
    // Only a pattern loop names a row without an order: the tick driver names an order as well
    // whenever it leaves the pattern, and jumps and breaks always do.
    const bool loopBack = !first && module.nextOrder < 0 && module.nextRow <= module.row;
    if (loopBack && inWatch(order, module.row)) {
        for (std::int32_t r = std::max(row, 0); r <= module.row; ++r)
            setPlayed(watch, order, r, false);
    }
    if (!inWatch(order, row)) return false;
    if (played(watch, order, row)) return true;
    setPlayed(watch, order, row, true);
    return false;
}

namespace {

// Every sample a module's instruments hold, once each, for saving and restoring its finetune.
template <typename Visit>
void eachSample(Module& module, Visit visit) {
    for (std::int32_t i = 0; i < module.instrumentCount; ++i) {
        Instrument& instrument = module.instruments[i];
        const std::int32_t count = std::clamp(instrument.sampleCount, 0, SampleSlots);
        for (std::int32_t j = 0; j < count; ++j)
            if (instrument.samples[j] && instrument.samples[j] != &emptySample)
                visit(*instrument.samples[j]);
    }
}

} // namespace

SongLength measureSongLength(Module* module, std::int64_t frameLimit, std::int64_t tickLimit) {
    if (!module || output.playingModule) return {SongLengthKind::NotMeasured, 0};
    // Up to 128 instruments of 16 samples each.
    std::int8_t finetunes[128 * SampleSlots];
    std::int32_t saved = 0;
    eachSample(*module, [&](Sample& s) {
        if (saved < static_cast<std::int32_t>(sizeof finetunes)) finetunes[saved++] = s.finetune;
    });

    static SongEndWatch watch; // 8 KiB: kept off the stack
    startSongEndWatch(watch);
    resetPlayback(module);
    SongLength result{SongLengthKind::LimitPassed, 0};
    for (std::int64_t ticks = 0; ticks < tickLimit; ++ticks) {
        if (songEndsAtTick(watch, *module)) {
            result.kind = SongLengthKind::Ended;
            break;
        }
        if (result.frames >= frameLimit) break;
        if (module->tickHandler)
            module->tickHandler(module);
        else
            handleTick(module);
        result.frames += std::max(module->samplesPerTick, std::int32_t{1});
    }
    resetPlayback(module);

    std::int32_t restored = 0;
    eachSample(*module, [&](Sample& s) {
        if (restored < saved) s.finetune = finetunes[restored++];
    });
    return result;
}

} // namespace tarvolin
