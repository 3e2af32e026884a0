/*
 * Turns each effect-free hat hit on one channel into a late off-beat sixteenth (note delay) or a
 * choked hit (note cut).
 */
#include "composer/swing.h"

namespace songgen {

void swingHats(Writer& w, int channel, int hat, const Grid& g, int delayTicks, int cutTick) {
    if (channel < 0 || delayTicks <= 0) return;
    const int sixteenth = std::max(1, g.rowsPerBeat / 4);
    for (int r = 0; r < w.rows(); ++r) {
        if (!w.hasNote(r, channel) || w.hasEffect(r, channel) || w.at(r, channel).instrument != hat)
            continue;
        // At eight rows a beat, rows 2, 4 and 6 are delayed; row 0 and odd rows are cut.
        if (r % g.rowsPerBeat != 0 && r % sixteenth == 0)
            w.extended(r, channel, fx::NoteDelay, delayTicks);
        else
            w.extended(r, channel, fx::NoteCut, cutTick);
    }
}

} // namespace songgen
