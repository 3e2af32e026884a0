/*
 * Open songs are kept on a singly linked list threaded through each song's next field. enlist
 * pushes a song onto the front, delist unlinks it, and isOpen searches the list so a handle can be
 * checked before use. The list has no lock of its own; the callers shown hold ApiLock.
 */
#include "song.h"

namespace tarvolin::player {

namespace {
tarvolin_song* openSongs = nullptr;
}

void enlist(tarvolin_song* song) {
    song->next = openSongs;
    openSongs = song;
}

void delist(tarvolin_song* song) {
    // The loop walks link pointers rather than nodes, so the head and inner links are unlinked the
    // same way. A song not on the list is left alone.
    for (tarvolin_song** link = &openSongs; *link; link = &(*link)->next) {
        if (*link == song) {
            *link = song->next;
            return;
        }
    }
}

bool isOpen(const tarvolin_song* song) {
    if (!song) return false;
    for (const tarvolin_song* open = openSongs; open; open = open->next)
        if (open == song) return true;
    return false;
}

const Name* sampleNamesOf(const tarvolin_song* song, std::int32_t instrument) {
    std::int32_t first = 0;
    // Sample names lie back to back, instrument by instrument. With sample counts 2, 0, 3,
    // instrument index 2 starts at name 2.
    for (std::int32_t i = 0; i < instrument; ++i)
        first += song->module->instruments[i].sampleCount;
    return song->sampleNames + first;
}

} // namespace tarvolin::player
