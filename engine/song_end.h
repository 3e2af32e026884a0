#pragma once
// When a song has played once. The sequencer never stops by itself: after the last order it goes
// on at the restart position, and a jump or break may send it back anywhere. The song has played
// once when the next row to start is an order and row it has already played, so that everything
// heard from there on is a repeat. A pattern loop's jump back is not a repeat: it forgets the rows
// it sends the song over again, so they count as new on every pass.
#include "module.h"

#include <cstdint>

namespace tarvolin {

inline constexpr std::int32_t SongEndOrders = 256;
inline constexpr std::int32_t SongEndRows = 256;

// The rows a playback has started, one bit per order and row.
struct SongEndWatch {
    std::uint8_t played[SongEndOrders * SongEndRows / 8];
};

// Forgets every row: call it with the playback reset, before the first tick.
void startSongEndWatch(SongEndWatch& watch);

// Call before each tick the sequencer runs. True when that tick would start a row the song has
// already played (the song has ended; the tick has not run). Otherwise it notes the row the tick
// starts, if any, and returns false. It reads the module only.
bool songEndsAtTick(SongEndWatch& watch, const Module& module);

enum class SongLengthKind {
    Ended,       // the song reached a row it had played: frames is the length of one pass
    LimitPassed, // no end within frameLimit frames (an endless loop, or a very long song)
    NotMeasured, // the module is playing (or is null): its tables cannot be borrowed
};

struct SongLength {
    SongLengthKind kind;
    std::int64_t frames; // output frames of one pass when Ended; frames run otherwise
};

// Runs the sequencer from the start without mixing and counts the output frames until the song
// has played once, as a render of the module would produce them. It borrows the channel and voice
// tables, so it refuses while any output runs; it leaves the module reset to its start, with
// every sample's finetune as it was (an E5x effect rewrites it while the song plays). It also gives
// up after tickLimit ticks, which bounds the work whatever the tempo (LimitPassed).
SongLength measureSongLength(Module* module, std::int64_t frameLimit,
                             std::int64_t tickLimit = INT64_MAX);

} // namespace tarvolin
