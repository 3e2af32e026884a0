#pragma once
// An open song: the loaded module, the names the loader does not keep, its volume and length.
// Open songs are kept in a list, so that a pointer the library never gave out, or one already
// closed, is recognised and refused.
#include "module.h"

#include <atomic>
#include <cstdint>

namespace tarvolin::player {

inline constexpr std::int64_t unmeasuredLength = -1;
inline constexpr std::int64_t endlessLength = -2;

inline constexpr std::int32_t nameBytes = 23; // 22 characters of the file and a NUL

struct Name {
    char text[nameBytes];
};

} // namespace tarvolin::player

struct tarvolin_song {
    tarvolin::Module* module;                // owned
    tarvolin::player::Name title;            // 20 characters at most
    tarvolin::player::Name* instrumentNames; // module->instrumentCount, owned; null if none
    tarvolin::player::Name* sampleNames;     // all samples, instrument by instrument; owned
    std::atomic<float> volume;               // 0..1, read by the render thread
    bool looping;                            // false: it stops at its end
    std::int64_t durationFrames;             // one pass, or unmeasuredLength or endlessLength
    tarvolin_song* next;                     // the list of open songs
};

namespace tarvolin::player {

// Adds a song to the list of open songs, or takes it out.
void enlist(tarvolin_song* song);
void delist(tarvolin_song* song);
// True when the pointer is a song that is open now. The pointer is compared, never followed.
bool isOpen(const tarvolin_song* song);

// The first of an instrument's sample names (instrument counted from 0).
const Name* sampleNamesOf(const tarvolin_song* song, std::int32_t instrument);

} // namespace tarvolin::player
