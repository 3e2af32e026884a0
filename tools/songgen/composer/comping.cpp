#include "composer/comping.h"

#include <algorithm>
#include <utility>

namespace songgen {

std::vector<int> comping(Writer& w, const Harmony& h, const Grid& g, const ChordPart& part,
                         const std::vector<std::string>& figures, Rng& rng,
                         std::vector<int> previous) {
    const double gain = part.volume == NoVolume ? 1.0 : part.volume / 64.0;
    std::vector<std::pair<int, int>> onsets; // row, volume
    int last = -1;
    for (int b = 0; b < h.rows / g.bar(); ++b) {
        // Never the same figure twice running.
        int pick = rng.below(static_cast<int>(figures.size()));
        if (pick == last) pick = (pick + 1) % static_cast<int>(figures.size());
        last = pick;
        const std::string& figure = figures[static_cast<std::size_t>(pick)];
        const auto steps = static_cast<int>(figure.size());
        for (int i = 0; i < steps; ++i) {
            const char c = figure[static_cast<std::size_t>(i)];
            if (c >= '1' && c <= '9')
                onsets.push_back({b * g.bar() + i * g.bar() / steps, digitVolume(c, gain)});
        }
    }
    // Every chord is heard: a change between two hits is struck on its own row.
    for (const auto& change : h.changes) {
        const int end = h.changeAtOrAfter(change.first + 1);
        const bool met = std::any_of(onsets.begin(), onsets.end(), [&](const auto& o) {
            return o.first >= change.first && o.first < end;
        });
        if (!met) onsets.push_back({change.first, digitVolume('7', gain)});
    }
    std::sort(onsets.begin(), onsets.end());
    // A chord lets go where the harmony moves on, not over the next chord's bass.
    const std::vector<Line> lines = voicedOnsets(h, part, onsets, previous, true);
    const auto voices = static_cast<int>(part.channels.size());
    for (int v = 0; v < voices; ++v)
        place(w, part.channels[static_cast<std::size_t>(v)], part.instrument,
              lines[static_cast<std::size_t>(v)], part.release);
    // Strummed: each voice above the lowest a little later than the one below it.
    for (int v = 1; part.strumTicks > 0 && v < voices; ++v)
        for (const Note& n : lines[static_cast<std::size_t>(v)])
            w.extended(n.row, part.channels[static_cast<std::size_t>(v)], fx::NoteDelay,
                       std::min(15, v * part.strumTicks));
    return previous;
}

} // namespace songgen
