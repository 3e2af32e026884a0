/*
 * Writes a breakbeat under the harmony's first chord: bass and chord channel strike it on row 0,
 * and the chord is keyed off half a bar later.
 */
#include "composer/drum_break.h"

namespace songgen {

void drumBreak(Writer& w, const Grid& g, const Kit& kit, const Harmony& h, int bars, Fill fill,
               int bassChannel, int bass, int bassLow, int chordChannel, int chords, int chordLow) {
    groove(w, g, kit, Groove::Breakbeat, 0, bars, 2, fill);
    const Chord& first = h.at(0);
    w.note(0, bassChannel, first.bassIn(bassLow), bass);
    int root = chordLow;
    // Finds the lowest pitch from chordLow that shares the root's pitch class. For example,
    // chordLow 48 and root 2 give 50.
    while ((root - first.root) % 12 != 0)
        ++root;
    w.note(0, chordChannel, root, chords, 30);
    // The stab's arpeggio: the chord's third and fifth above its root.
    if (first.intervals.size() >= 3 && first.intervals[2] < 16)
        w.effect(0, chordChannel, fx::Arpeggio,
                 static_cast<std::uint8_t>(first.intervals[1] * 16 + first.intervals[2]));
    w.keyOff(g.bar() / 2, chordChannel);
}

} // namespace songgen
