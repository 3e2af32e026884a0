/*
 * Adds a soft hit in each bar where bar plus pattern is odd. The hit goes on a sixteenth picked
 * from a fixed list, and cells already holding a note or effect are skipped.
 */
#include "composer/ghosts.h"

#include <array>

namespace songgen {

void movingGhosts(Writer& w, const Grid& g, int channel, const Hit& hit, int pattern) {
    if (channel < 0 || hit.instrument == 0) return;
    // Sixteenths of the bar that sit between the kicks and the backbeat.
    static constexpr std::array<int, 7> places{3, 7, 11, 14, 6, 15, 9};
    const int bars = w.rows() / g.bar();
    for (int bar = 0; bar < bars; ++bar) {
        if ((bar + pattern) % 2 == 0) continue;
        // For pattern 2, bar 1, index 7 wraps to 0, giving place 3.
        const int place = places[static_cast<std::size_t>(pattern * 3 + bar) % places.size()];
        const int row = bar * g.bar() + place * g.bar() / 16;
        if (w.hasNote(row, channel) || w.hasEffect(row, channel)) continue;
        w.note(row, channel, hit.pitch, hit.instrument, 12 + 4 * (bar % 2));
    }
}

} // namespace songgen
