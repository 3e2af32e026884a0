/*
 * Adds fine pitch bends over the first rows of long notes three semitones above the key root.
 * After each slide-in note it adds a volume-column portamento, then a tone-portamento volume
 * slide.
 */
#include "composer/harp.h"

namespace songgen {

void bends(Writer& w, int channel, const Line& line, const Scale& key, int minRows) {
    for (const Note& n : line) {
        if (n.length < minRows || pc(n.pitch - key.root) != 3) continue;
        for (int r = n.row + 1; r < n.row + 4 && r < n.row + n.length && w.inside(r); ++r)
            if (!w.hasNote(r, channel)) w.extended(r, channel, fx::FineUp, 3);
    }
}

void scoops(Writer& w, int channel, const Line& line) {
    for (const Note& n : line) {
        if (!n.slideIn || n.length < 3 || !w.inside(n.row + 2)) continue;
        if (w.hasNote(n.row + 1, channel) || w.hasNote(n.row + 2, channel)) continue;
        w.volume(n.row + 1, channel, vc::porta(4));
        xmw::Cell& c = w.at(n.row + 2, channel);
        // Drops a vibrato on that row so the slide takes its effect column.
        if (c.effect == fx::Vibrato) c.effect = c.param = 0;
        w.effect(n.row + 2, channel, fx::TonePortaSlide, 0x01);
    }
}

} // namespace songgen
