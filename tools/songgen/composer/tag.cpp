#include "composer/tag.h"

namespace songgen {

void tag(Writer& w, const Grid& g, int bars, int times, const std::vector<int>& chordChannels) {
    const int end = bars * g.bar() - 1;
    for (int ch = w.channels() - 1; ch >= 0; --ch) {
        if (w.hasEffect(0, ch) || w.hasEffect(end, ch)) continue;
        w.extended(0, ch, fx::PatternLoop, 0);
        w.extended(end, ch, fx::PatternLoop, times);
        break;
    }
    // The last chord, once the loop lets go, fades a step every beat.
    if (chordChannels.empty()) return;
    for (int r = end + 1 + g.bar(); r < w.rows(); r += g.rowsPerBeat)
        if (!w.hasEffect(r, chordChannels[0]) && !w.hasNote(r, chordChannels[0]))
            w.extended(r, chordChannels[0], fx::FineVolumeDown, 6);
}

} // namespace songgen
