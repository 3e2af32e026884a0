// Rendering, playing, pausing, volume and position. The engine's output ring renders for both: a
// render takes its segments one by one on the caller's thread, a play hands the ring to the
// device and the render thread. Volume and position are applied and read in the segment observer,
// on whichever thread renders.
#include "output_use.h"

#include "api_lock.h"

#include "output.h"
#include "platform/wave_out.h"
#include "song_end.h"
#include "tarvolin/player.h"

#include <algorithm>

using namespace tarvolin;
using namespace tarvolin::player;

namespace {

enum class Use : std::uint8_t { None, Render, Play };

struct OutputUse {
    tarvolin_song* song; // the song that has the output, or null
    Use use;
    bool paused;
    std::int32_t segment;  // rendering: the ring segment being handed out
    std::int32_t offset;   // rendering: frames of it handed out; segmentFrames when used up
    std::int64_t rendered; // rendering: frames handed out since the start
};

OutputUse current{};

// Written by the segment observer only (render thread, or the host thread while none exists).
struct SegmentMark {
    std::int32_t order;
    std::int32_t row;
};
SegmentMark marks[segmentCount];
std::int64_t segmentsRendered = 0;
float segmentGain = 1.0f; // the gain of the segment rendered last
float scaled[2 * segmentFrames];

// A song that stops at its end: its tick function is wrapped so that the tick that would start a
// row already played does not run, and the frame where it would have begun is the end. Ticks come
// every max(samplesPerTick, 1) frames, exactly as renderSegment spaces them.
SongEndWatch endWatch;
TickHandler songTick = nullptr;         // the module's own tick function while it is wrapped
std::int64_t tickFrames = 0;            // frames from the start to the next tick
std::atomic<std::int64_t> endFrame{-1}; // -1 until the end is reached
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

void tickUntilTheEnd(Module* module) {
    if (endFrame.load(std::memory_order_relaxed) >= 0) return;
    if (songEndsAtTick(endWatch, *module)) {
        endFrame.store(tickFrames, std::memory_order_release);
        return;
    }
    songTick(module);
    tickFrames += std::max(module->samplesPerTick, std::int32_t{1});
}

// What the device has played: frames in the high bits, then order and row, 8 bits each.
std::atomic<std::uint64_t> played{0};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

std::uint64_t packPosition(std::int64_t frames, const SegmentMark& mark) {
    return static_cast<std::uint64_t>(frames) << 16 |
           static_cast<std::uint64_t>(mark.order & 0xff) << 8 |
           static_cast<std::uint64_t>(mark.row & 0xff);
}

// Converts a segment's mix into the ring scaled by the gain.
void convertSegment(std::int32_t k, float gain) {
    const std::size_t first = static_cast<std::size_t>(k) * segmentFrames;
    const float* mix = output.mixBuffer + 2 * first;
    for (std::int32_t i = 0; i < 2 * segmentFrames; ++i)
        scaled[i] = mix[i] * gain;
    convertToPcm16(output.ring + 2 * first, scaled, segmentFrames);
}

// Runs after each segment is mixed and converted. A volume other than 1 converts the segment's
// mix again, scaled; the mix itself stays as it was, so the float render can scale it the same way.
void onSegmentRendered(std::int32_t k) {
    tarvolin_song* song = current.song;
    if (!song) return;
    const std::size_t first = static_cast<std::size_t>(k) * segmentFrames;
    segmentGain = song->volume.load(std::memory_order_relaxed);
    // After the end of a song that stops there, silence: voices still sounding are cut.
    const std::int64_t end = endFrame.load(std::memory_order_relaxed);
    const std::int64_t start = segmentsRendered * segmentFrames;
    const bool cut = end >= 0 && end < start + segmentFrames;
    if (cut) {
        float* mix = output.mixBuffer + 2 * first;
        std::fill(mix + 2 * std::max<std::int64_t>(end - start, 0), mix + 2 * segmentFrames, 0.0f);
    }
    if (segmentGain != 1.0f || cut) convertSegment(k, segmentGain);
    // Rendering segment k means the device has just finished what was rendered into it a whole
    // ring earlier.
    const std::int64_t n = segmentsRendered++;
    if (n >= segmentCount)
        played.store(packPosition((n - segmentCount + 1) * segmentFrames, marks[k]),
                     std::memory_order_release);
    const Module* module = output.playingModule;
    marks[k] = SegmentMark{module->orderIndex, module->row};
}

// A volume change while the song plays reaches the sound already rendered: the segments from
// volumeMargin after the one the device plays are converted again from their mix. The device's
// next buffer may already hold the ones before (SDL takes 8192 frames, 9.3 segments, at a time).
constexpr std::int32_t volumeMargin = 10;
std::atomic<bool> volumeChanged{false};

void onRenderPass(std::int32_t playing) {
    if (!volumeChanged.exchange(false)) return;
    const float gain = current.song->volume.load(std::memory_order_relaxed);
    for (std::int32_t n = volumeMargin; n < segmentCount; ++n)
        convertSegment((playing + n) % segmentCount, gain);
}

void startUse(tarvolin_song* song, Use use) {
    current = OutputUse{song, use, false, 0, segmentFrames, 0};
    segmentsRendered = 0;
    segmentGain = 1.0f;
    played.store(0);
    segmentRendered = onSegmentRendered;
    renderPassed = onRenderPass;
    volumeChanged.store(false);
    endFrame.store(-1);
    tickFrames = 0;
    if (!song->looping) {
        startSongEndWatch(endWatch);
        songTick = song->module->tickHandler;
        song->module->tickHandler = tickUntilTheEnd;
    }
}

void endUse() {
    Module* module = current.song->module;
    stopOutput(module);
    if (module->tickHandler == tickUntilTheEnd) module->tickHandler = songTick;
    current = OutputUse{};
}

std::int64_t playedFrames() {
    return static_cast<std::int64_t>(played.load(std::memory_order_acquire) >> 16);
}

// A song that stopped at its end and has been heard (or handed out) to it.
bool finished() {
    const std::int64_t end = endFrame.load(std::memory_order_acquire);
    if (end < 0 || !current.song) return false;
    return current.use == Use::Play ? playedFrames() >= end : current.rendered >= end;
}

// Another song may take the output when nobody has it, or when its song has finished.
bool outputFreeFor(const tarvolin_song* song) {
    if (!current.song || current.song == song) return true;
    if (!finished()) return false;
    endUse();
    return true;
}

int checkSong(const tarvolin_song* song) {
    if (!song) return TARVOLIN_ERROR_ARGUMENT;
    if (!isOpen(song)) return TARVOLIN_ERROR_SONG;
    return TARVOLIN_OK;
}

template <typename Frame, typename Copy>
long render(tarvolin_song* song, Frame* buffer, long frames, Copy copy) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    if (frames < 0 || (!buffer && frames > 0)) return TARVOLIN_ERROR_ARGUMENT;
    if (!outputFreeFor(song)) return TARVOLIN_ERROR_BUSY;
    if (current.use == Use::Play) return TARVOLIN_ERROR_STATE;
    if (current.use == Use::None) {
        startUse(song, Use::Render);
        if (!startOfflineOutput(song->module)) {
            current = OutputUse{};
            return TARVOLIN_ERROR_MEMORY;
        }
    }
    long done = 0;
    while (done < frames) {
        if (current.offset == segmentFrames) {
            current.segment = output.renderIndex;
            renderSegment();
            current.offset = 0;
        }
        long n = std::min<long>(frames - done, segmentFrames - current.offset);
        const std::int64_t end = endFrame.load(std::memory_order_relaxed);
        if (end >= 0)
            n = static_cast<long>(std::min<std::int64_t>(n, end - current.rendered - done));
        if (n <= 0) break;
        const std::size_t at = 2 * (static_cast<std::size_t>(current.segment) * segmentFrames +
                                    static_cast<std::size_t>(current.offset));
        copy(buffer + 2 * done, at, static_cast<std::size_t>(2 * n));
        done += n;
        current.offset += static_cast<std::int32_t>(n);
    }
    current.rendered += done;
    return done;
}

int checkPlaying(const tarvolin_song* song) {
    if (const int error = checkSong(song)) return error;
    if (current.song != song || current.use != Use::Play) return TARVOLIN_ERROR_STATE;
    return TARVOLIN_OK;
}

} // namespace

namespace tarvolin::player {

void releaseOutput(tarvolin_song* song) {
    if (current.song == song) endUse();
}

void measureDuration(tarvolin_song* song) {
    // Measuring borrows the engine's tables: only while no song has the output.
    if (song->durationFrames != unmeasuredLength || current.song) return;
    constexpr std::int64_t limit = std::int64_t{2} * 3600 * sampleRate;
    // Opening must not keep the caller for seconds: a song at the highest tempo would need almost
    // three million ticks to reach two hours. A million ticks is two hours at 347 BPM.
    constexpr std::int64_t tickLimit = 1'000'000;
    const SongLength length = measureSongLength(song->module, limit, tickLimit);
    if (length.kind == SongLengthKind::Ended) song->durationFrames = length.frames;
    if (length.kind == SongLengthKind::LimitPassed) song->durationFrames = endlessLength;
}

} // namespace tarvolin::player

extern "C" {

long tarvolin_render_s16(tarvolin_song* song, int16_t* buffer, long frames) {
    return render(song, buffer, frames, [](int16_t* to, std::size_t at, std::size_t values) {
        std::copy_n(output.ring + at, values, to);
    });
}

long tarvolin_render_f32(tarvolin_song* song, float* buffer, long frames) {
    return render(song, buffer, frames, [](float* to, std::size_t at, std::size_t values) {
        // Scaling by a power of two is exact: times 32768 gives the scaled mix back.
        const float* mix = output.mixBuffer + at;
        for (std::size_t i = 0; i < values; ++i)
            to[i] = (mix[i] * segmentGain) * (1.0f / 32768.0f);
    });
}

int tarvolin_play(tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    if (!outputFreeFor(song)) return TARVOLIN_ERROR_BUSY;
    if (current.song) endUse();
    startUse(song, Use::Play);
    if (!startOutput(song->module)) {
        endUse();
        return TARVOLIN_ERROR_DEVICE;
    }
    return TARVOLIN_OK;
}

int tarvolin_stop(tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    if (current.song != song) return TARVOLIN_ERROR_STATE;
    endUse();
    return TARVOLIN_OK;
}

int tarvolin_pause(tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkPlaying(song)) return error;
    if (current.paused) return TARVOLIN_ERROR_STATE;
    platform::holdWaveOut(output.device, true);
    current.paused = true;
    return TARVOLIN_OK;
}

int tarvolin_resume(tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkPlaying(song)) return error;
    if (!current.paused) return TARVOLIN_ERROR_STATE;
    platform::holdWaveOut(output.device, false);
    current.paused = false;
    return TARVOLIN_OK;
}

int tarvolin_is_playing(const tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    return current.song == song && current.use == Use::Play && !finished() ? 1 : 0;
}

int tarvolin_is_paused(const tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    return current.song == song && current.paused ? 1 : 0;
}

int tarvolin_duration(const tarvolin_song* song, double* seconds) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    if (!seconds) return TARVOLIN_ERROR_ARGUMENT;
    // Measuring fills in the song's own record; the song stays as it was otherwise.
    measureDuration(const_cast<tarvolin_song*>(song));
    if (song->durationFrames == unmeasuredLength) return TARVOLIN_ERROR_BUSY;
    if (song->durationFrames == endlessLength) return TARVOLIN_ERROR_ENDLESS;
    *seconds = static_cast<double>(song->durationFrames) / sampleRate;
    return TARVOLIN_OK;
}

int tarvolin_set_looping(tarvolin_song* song, int looping) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    if (looping != 0 && looping != 1) return TARVOLIN_ERROR_ARGUMENT;
    song->looping = looping == 1;
    return TARVOLIN_OK;
}

int tarvolin_set_volume(tarvolin_song* song, double volume) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    if (!(volume >= 0.0 && volume <= 1.0)) return TARVOLIN_ERROR_ARGUMENT;
    song->volume.store(static_cast<float>(volume));
    if (current.song == song && current.use == Use::Play) volumeChanged.store(true);
    return TARVOLIN_OK;
}

double tarvolin_volume(const tarvolin_song* song) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    return static_cast<double>(song->volume.load());
}

int tarvolin_position(const tarvolin_song* song, int* order, int* row, double* seconds) {
    ApiLock lock;
    if (const int error = checkSong(song)) return error;
    std::int64_t frames = 0;
    SegmentMark mark{};
    if (current.song == song && current.use == Use::Play) {
        const std::uint64_t position = played.load(std::memory_order_acquire);
        frames = static_cast<std::int64_t>(position >> 16);
        mark = SegmentMark{static_cast<std::int32_t>(position >> 8 & 0xff),
                           static_cast<std::int32_t>(position & 0xff)};
    } else if (current.song == song) {
        frames = current.rendered;
        mark = SegmentMark{output.playingModule->orderIndex, output.playingModule->row};
    }
    if (order) *order = mark.order;
    if (row) *row = mark.row;
    if (seconds) *seconds = static_cast<double>(frames) / sampleRate;
    return TARVOLIN_OK;
}

} // extern "C"
