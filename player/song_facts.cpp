// What a song is: its title, channels, orders, patterns, instruments and samples.
#include "api_lock.h"
#include "song.h"

#include "tarvolin/player.h"

using namespace tarvolin::player;

namespace {

// The count, or the error for a bad song.
int count(const tarvolin_song* song, std::int32_t (*of)(const tarvolin::Module&)) {
    // The lock is held for the whole call, so the open check and the read of the module that
    // follows happen under it together.
    ApiLock lock;
    if (!song) return TARVOLIN_ERROR_ARGUMENT;
    // A pointer that is not on the open list, because it was closed or never opened, gets
    // TARVOLIN_ERROR_SONG before its module is touched.
    if (!isOpen(song)) return TARVOLIN_ERROR_SONG;
    // Each count query below passes a lambda with no captures, which converts to this function
    // pointer, so the queries differ only in the module field they read.
    return of(*song->module);
}

bool validInstrument(const tarvolin_song* song, int instrument) {
    // Callers number instruments from 1. A song that is not open, including null, fails before its
    // module is dereferenced.
    return isOpen(song) && instrument >= 1 && instrument <= song->module->instrumentCount;
}

} // namespace

extern "C" {

const char* tarvolin_title(const tarvolin_song* song) {
    ApiLock lock;
    return isOpen(song) ? song->title.text : nullptr;
}

int tarvolin_channels(const tarvolin_song* song) {
    return count(song, [](const tarvolin::Module& m) -> std::int32_t { return m.channelCount; });
}

int tarvolin_orders(const tarvolin_song* song) {
    return count(song, [](const tarvolin::Module& m) -> std::int32_t { return m.songLength; });
}

int tarvolin_patterns(const tarvolin_song* song) {
    return count(song, [](const tarvolin::Module& m) -> std::int32_t { return m.patternCount; });
}

int tarvolin_instruments(const tarvolin_song* song) {
    return count(song, [](const tarvolin::Module& m) -> std::int32_t {
        // A negative count in the module is reported as 0, not as an error code.
        return m.instrumentCount > 0 ? m.instrumentCount : 0;
    });
}

int tarvolin_samples(const tarvolin_song* song, int instrument) {
    ApiLock lock;
    if (!song) return TARVOLIN_ERROR_ARGUMENT;
    if (!isOpen(song)) return TARVOLIN_ERROR_SONG;
    // Instrument 0, or any number above instrumentCount, gives TARVOLIN_ERROR_ARGUMENT. Instrument
    // 3 reads instruments[2].
    if (!validInstrument(song, instrument)) return TARVOLIN_ERROR_ARGUMENT;
    return song->module->instruments[instrument - 1].sampleCount;
}

const char* tarvolin_instrument_name(const tarvolin_song* song, int instrument) {
    ApiLock lock;
    // Unlike the counts, a bad song or instrument is signalled only by null, never by an error
    // code.
    if (!validInstrument(song, instrument)) return nullptr;
    return song->instrumentNames[instrument - 1].text;
}

const char* tarvolin_sample_name(const tarvolin_song* song, int instrument, int sample) {
    ApiLock lock;
    if (!validInstrument(song, instrument)) return nullptr;
    // Samples are numbered from 0, unlike instruments, so a sample equal to sampleCount is already
    // out of range.
    if (sample < 0 || sample >= song->module->instruments[instrument - 1].sampleCount)
        return nullptr;
    return sampleNamesOf(song, instrument - 1)[sample].text;
}

} // extern "C"
