/*
 * Writes Fxx tempo changes into whatever effect column is free on the chosen row: four falling
 * steps across the last bar, or a single reset on row 0.
 */
#include "composer/ritardando.h"

#include <algorithm>

namespace songgen {

int freeEffectChannel(Writer& w, int row) {
    // The search runs from the last channel down, so tempo changes go into the rightmost free
    // column.
    for (int channel = w.channels() - 1; channel >= 0; --channel)
        if (!w.hasEffect(row, channel)) return channel;
    return -1;
}

void ritardando(Writer& w, const Grid& g, int bpm) {
    const int from = std::max(0, w.rows() - g.bar());
    const int span = w.rows() - from;
    // Each step a little longer than the one before, as a player holds back.
    const int at[4] = {0, span * 2 / 6, span * 4 / 6, span * 5 / 6};
    for (int k = 0; k < 4; ++k) {
        const int tempo = k < 3 ? bpm - (bpm * (k + 1)) / 12 : bpm * 2 / 3;
        const int channel = freeEffectChannel(w, from + at[k]);
        // A row with no free effect column gets no step. Tempos are kept at 32 or above, since
        // smaller Fxx values set ticks per row instead of the tempo.
        if (channel >= 0)
            w.effect(from + at[k], channel, fx::Speed,
                     static_cast<std::uint8_t>(std::max(32, tempo)));
    }
}

void tempoAtStart(Writer& w, int bpm) {
    const int channel = freeEffectChannel(w, 0);
    if (channel >= 0) w.effect(0, channel, fx::Speed, static_cast<std::uint8_t>(bpm));
}

} // namespace songgen
