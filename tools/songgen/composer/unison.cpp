/*
 * Thickens a channel by copying its notes onto other channels, slightly softer and detuned. It
 * also builds a two-sided echo from two echo passes whose notes are then panned apart.
 */
#include "composer/unison.h"

namespace songgen {

void unison(Writer& w, int from, const std::vector<int>& copies) {
    // A negative channel means that voice is absent, and it is skipped here and below.
    if (from < 0) return;
    for (int r = 0; r < w.rows(); ++r) {
        const xmw::Cell c = w.at(r, from);
        if (c.note == 0) continue;
        for (std::size_t k = 0; k < copies.size(); ++k) {
            const int to = copies[k];
            if (to < 0) continue;
            xmw::Cell& d = w.at(r, to);
            // The copy cell is cleared first, so whatever was on that row and channel is lost.
            d = xmw::Cell{};
            d.note = c.note;
            d.instrument = c.instrument;
            // Key-offs are copied bare, with no volume and no detune effect.
            if (c.note == xmw::KeyOff) continue;
            // Set-volume values 0x10..0x50 mean 0..64, and anything else counts as 48. For
            // example, 0x50 is copied at 42.
            const int v = c.volume >= 0x10 && c.volume <= 0x50 ? c.volume - 0x10 : 48;
            d.volume = vc::set(v * 2 / 3);
            // Copies alternate sharp and flat, the later ones wider.
            const int cents = 3 + static_cast<int>(k / 2);
            // Even k uses X1 (up) and odd k uses X2 (down). k 0 and 1 get 3, and k 2 and 3 get 4.
            w.effect(r, to, fx::ExtraFine,
                     static_cast<std::uint8_t>((k % 2 ? 0x20 : 0x10) | cents));
        }
    }
}

void stereoEcho(Writer& w, int from, int left, int right, int delay) {
    echo(w, from, left, delay, 0.4, 40);
    echo(w, from, right, 2 * delay, 0.3, 40);
    for (int r = 0; r < w.rows(); ++r) {
        for (const auto& [channel, pan] : {std::pair{left, 30}, std::pair{right, 225}}) {
            // Empty cells and key-offs get no pan; 30 and 225 sit near the two ends of the 0..255
            // range.
            if (channel < 0 || !w.hasNote(r, channel) || w.at(r, channel).note == xmw::KeyOff)
                continue;
            w.effect(r, channel, fx::Panning, static_cast<std::uint8_t>(pan));
        }
    }
}

} // namespace songgen
