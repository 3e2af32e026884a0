#include "composer/arpeggio.h"

#include <algorithm>

namespace songgen {

void arpeggio(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int energy,
              int chordLow) {
    if (energy == 0 || energy == 1) {
        // Quiet: eighths falling through the chord, softly.
        const int step = std::max(1, g.rowsPerBeat / 2);
        place(w, channel, instrument,
              arpLine(h, step, ArpShape::Down, chordLow + 10, chordLow + 29, step, 24),
              Release::Ring);
        return;
    }
    // Up: sixteenths through the chord, climbing in the verses, up and down in the choruses.
    const int step = std::max(1, g.rowsPerBeat / 4);
    place(w, channel, instrument,
          arpLine(h, step, energy >= 3 ? ArpShape::UpDown : ArpShape::Up, chordLow + 5,
                  chordLow + 24, step, energy >= 3 ? 26 : 22),
          Release::Ring);
}

} // namespace songgen
