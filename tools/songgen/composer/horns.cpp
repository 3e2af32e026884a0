#include "composer/horns.h"

#include <algorithm>

namespace songgen {

void falls(Writer& w, int channel, const Line& line, int minRows, int minRest) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        const Note& n = line[k];
        const int end = n.row + n.length;
        // Only a note held long with a rest after it falls: a phrase's end.
        const int next = k + 1 < line.size() ? line[k + 1].row : w.rows();
        if (n.length < minRows || next - end < minRest) continue;
        // The fall takes over from the note's vibrato.
        for (int r = end - 3; r < end && r < w.rows(); ++r) {
            if (r <= n.row || w.hasNote(r, channel)) continue;
            xmw::Cell& c = w.at(r, channel);
            if (c.effect == fx::Vibrato) c.effect = c.param = 0;
            w.extended(r, channel, fx::FineDown, 6);
        }
        if (end - 4 > n.row && !w.hasNote(end - 4, channel))
            w.volume(end - 4, channel, vc::fineDown(6));
    }
}

void doubling(Writer& w, int channel, int instrument, const Line& line, int interval, double gain,
              int finetune, int minRows) {
    // The second horn phrases with the first and shimmers on the notes held a beat or longer.
    Line up = transpose(line, interval);
    for (Note& n : up)
        if (n.volume != NoVolume) n.volume = std::max(1, static_cast<int>(n.volume * gain + 0.5));
    place(w, channel, instrument, up, Release::KeyOff);
    if (finetune == 0) return;
    for (const Note& n : up)
        if (n.length >= minRows && w.inside(n.row))
            w.extended(n.row, channel, fx::Finetune, finetune);
}

} // namespace songgen
