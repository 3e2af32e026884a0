/*
 * Writes the short chord hits that follow each bar's downbeat, taking the chord found at each
 * hit's own row.
 */
#include "composer/oom_pah.h"

namespace songgen {

void oomPah(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int low) {
    for (int bar = 0; bar * g.bar() < h.rows; ++bar) {
        const int start = bar * g.bar();
        // Beat 0 is left for the downbeat, so a bar of 4 beats gets three hits, on beats 1, 2 and
        // 3.
        for (int beat = 1; beat < g.beatsPerBar; ++beat) {
            const int row = start + beat * g.rowsPerBeat;
            const Chord& c = h.at(row);
            w.note(row, channel, low + pc(c.root - low), instrument, beat == 1 ? NoVolume : 24);
            if (beat == 1) w.volume(row, channel, vc::panning(bar % 2 ? 4 : 11));
            // The third interval must be below 16 to fit one hex digit; intervals {0, 4, 7} give
            // the parameter 0x47.
            if (c.intervals.size() >= 3 && c.intervals[2] < 16)
                w.effect(row, channel, fx::Arpeggio,
                         static_cast<std::uint8_t>(c.intervals[1] << 4 | c.intervals[2]));
            w.extended(row + 1, channel, fx::NoteCut, 3);
        }
    }
}

} // namespace songgen
