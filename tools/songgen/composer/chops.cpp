#include "composer/chops.h"

#include <array>

namespace songgen {

void chops(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int energy,
           int variant) {
    if (channel < 0 || instrument == 0) return;
    const int bars = w.rows() / g.bar();
    auto rootAt = [&](int r) { return 60 + pc(h.at(r).root - 60); };
    if (energy <= 1) {
        for (int bar = 0; bar < bars; bar += 2)
            w.note(bar * g.bar(), channel, rootAt(bar * g.bar()), instrument, 34);
        return;
    }
    // Three syllables a bar: on the one, the "and" of two, the "and" of three; a fourth on the
    // last sixteenth in busy sections. The starts move round the sample from bar to bar.
    static constexpr std::array<int, 4> offsets{0x00, 0x06, 0x0C, 0x12};
    const int eighth = std::max(1, g.rowsPerBeat / 2);
    const std::array<int, 4> at{0, g.rowsPerBeat + eighth, 2 * g.rowsPerBeat + eighth,
                                g.bar() - std::max(1, g.rowsPerBeat / 4)};
    const int hits = energy >= 3 ? 4 : 3;
    for (int bar = 0; bar < bars; ++bar) {
        for (int i = 0; i < hits; ++i) {
            const int r = bar * g.bar() + at[static_cast<std::size_t>(i)];
            if (!w.note(r, channel, rootAt(r), instrument, 36 - 4 * std::min(i, 2))) continue;
            const int start = offsets[static_cast<std::size_t>(bar + i + variant) % offsets.size()];
            if (start) w.effect(r, channel, fx::Offset, static_cast<std::uint8_t>(start));
            const int off = r + eighth + eighth / 2;
            if (off < (bar + 1) * g.bar()) w.keyOff(off, channel);
        }
    }
}

} // namespace songgen
