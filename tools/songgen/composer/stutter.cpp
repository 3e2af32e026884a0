/*
 * Writes a one-row pattern delay on the last beat of bars 1, 3, 5 and so on (counting from 0).
 */
#include "composer/stutter.h"

namespace songgen {

void stutter(Writer& w, const Grid& g, const std::vector<int>& channels) {
    const int bars = w.rows() / g.bar();
    for (int bar = 1; bar < bars; bar += 2) {
        const int row = bar * g.bar() + (g.beatsPerBar - 1) * g.rowsPerBeat;
        // Negative channels are skipped; the first write that succeeds ends the bar.
        for (const int c : channels)
            if (c >= 0 && !w.hasEffect(row, c) && w.extended(row, c, fx::PatternDelay, 1)) break;
    }
}

} // namespace songgen
