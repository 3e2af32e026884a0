/*
 * Rolls a 32-step acid phrase from the random source, then writes it onto a channel. acidLine
 * loops the phrase over every row, taking each row's chord root near `low` plus the step's
 * interval. Rests key off a sounding note, slides glide into the next pitch, and energy sets how
 * far into the sample unaccented notes start.
 */
#include "composer/acid.h"

#include <algorithm>

namespace songgen {

std::vector<AcidStep> acidPhrase(Rng& rng) {
    std::vector<AcidStep> steps(32);
    static const int intervals[] = {0, 0, 0, 12, 12, 3, 7, 10};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        AcidStep& s = steps[k];
        // Every fourth step always sounds and is accented; every eighth stays on the root.
        s.on = k % 4 == 0 || rng.chance(0.55);
        s.interval = k % 8 == 0 ? 0 : intervals[rng.below(8)];
        s.accent = k % 4 == 0 || rng.chance(0.2);
        // A slide needs both this step and the one before it to sound.
        s.slide = k > 0 && steps[k - 1].on && s.on && rng.chance(0.25);
    }
    return steps;
}

void acidLine(Writer& w, int channel, int instrument, const Harmony& h, int low,
              const std::vector<AcidStep>& phrase, int energy) {
    if (channel < 0 || phrase.empty()) return;
    const auto n = static_cast<int>(phrase.size());
    // How far into the sweep unaccented notes start: 14 dark .. 0 open.
    const int darkness = std::clamp(14 - 4 * energy, 0, 14);
    for (int r = 0; r < w.rows(); ++r) {
        const AcidStep& st = phrase[static_cast<std::size_t>(r % n)];
        if (!st.on) {
            // Only the first silent row after a note writes a key-off; row 0 never does.
            if (r > 0 && phrase[static_cast<std::size_t>((r + n - 1) % n)].on) w.keyOff(r, channel);
            continue;
        }
        const int p = h.at(r).bassIn(low) + st.interval;
        if (st.slide) {
            // Without an instrument, tone portamento glides the held note to p instead of striking
            // a new one.
            w.note(r, channel, p, 0);
            w.effect(r, channel, fx::TonePorta, 0x30);
            continue;
        }
        w.note(r, channel, p, instrument, st.accent ? 56 : 38);
        // Accents start halfway as deep, e.g. 3 instead of 6 at energy 2.
        const int offset = st.accent ? darkness / 2 : darkness;
        if (offset > 0) w.effect(r, channel, fx::Offset, static_cast<std::uint8_t>(offset));
    }
}

} // namespace songgen
