/*
 * Writes muted root chops from a digit rhythm, each cut two ticks in. Also writes horn stabs
 * voiced by chords(), then gives every note on those channels a fine volume step up and a cut four
 * ticks in.
 */
#include "composer/guitar_chops.h"

namespace songgen {

void guitarChops(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int low,
                 const std::string& rhythm) {
    const auto steps = static_cast<int>(rhythm.size());
    if (steps == 0) return;
    for (int r = 0; r < w.rows(); ++r) {
        const int step = (r % g.bar()) * steps / g.bar();
        // Keeps only the rows where a rhythm step begins. With a 16-row bar and 8 steps, that is
        // rows 0, 2, 4 and so on.
        if ((r % g.bar()) * steps % g.bar() != 0) continue;
        const char c = rhythm[static_cast<std::size_t>(step)];
        // Characters other than 1 to 9 are rests.
        if (c < '1' || c > '9') continue;
        const Chord& chord = h.at(r);
        w.note(r, channel, low + pc(chord.root - low), instrument, digitVolume(c, 42.0 / 64.0));
        w.extended(r, channel, fx::NoteCut, 2);
    }
}

void stabs(Writer& w, const std::vector<int>& channels, int instrument, const Harmony& h,
           const Grid& g, int low, int high, const std::string& rhythm) {
    ChordPart p = chordPart(channels, instrument, low, high, 36);
    p.rhythm = rhythm;
    p.release = Release::Cut;
    chords(w, h, g, p);
    for (const int ch : channels) {
        for (int r = 0; r < w.rows(); ++r) {
            if (!w.hasNote(r, ch)) continue;
            w.at(r, ch).volume = vc::fineUp(6);
            w.extended(r, ch, fx::NoteCut, 4);
        }
    }
}

} // namespace songgen
