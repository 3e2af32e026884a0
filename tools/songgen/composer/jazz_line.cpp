/*
 * Rewrites a tune note by note using random draws. Some on-beat notes gain a one-row semitone
 * approach carved from the note before, and some notes of a beat or more split into repeated hits.
 */
#include "composer/jazz_line.h"

#include <algorithm>
#include <cstdlib>

namespace songgen {

Line jazzLine(const Line& tune, const Grid& g, double approaches, double pushes, int high,
              Rng& rng) {
    Line out;
    // This is a dotted eighth: with 4 rows a beat, 3 rows.
    const int step = g.rowsPerBeat * 3 / 4;
    for (const Note& n : tune) {
        if (!out.empty() && n.row % g.rowsPerBeat == 0 && rng.uniform() < approaches) {
            Note& before = out.back();
            const int leap = n.pitch - before.pitch;
            // The previous note reaches the row before this one, so shortening it leaves no gap.
            const bool joined = before.row + before.length >= n.row - 1;
            if (joined && std::abs(leap) >= 2 && n.row - 1 - before.row >= 1) {
                before.length = n.row - 1 - before.row;
                before.fade = false;
                int from = leap > 0 ? n.pitch - 1 : n.pitch + 1;
                if (from > high) from = n.pitch - 1;
                out.push_back({n.row - 1, 1, from, n.volume});
            }
        }
        if (step >= 1 && n.length >= g.rowsPerBeat && rng.uniform() < pushes) {
            // Pushed: struck on its row and again every dotted eighth while a hit fits (three
            // at most), the last hit held.
            const int end = n.row + n.length;
            // With step 3, an 8-row note gives (8-1)/3+1 = 3 hits at offsets 0, 3 and 6, each 2
            // rows long.
            const int hits = std::min(3, (n.length - 1) / step + 1);
            for (int k = 0; k < hits; ++k) {
                const int row = n.row + k * step;
                Note hit = n;
                hit.row = row;
                hit.length = k + 1 < hits ? step - 1 : end - row;
                if (k + 1 < hits) {
                    hit.vibratoAt = 0;
                    hit.fade = false;
                }
                if (k > 0) hit.slideIn = false;
                out.push_back(hit);
            }
            continue;
        }
        out.push_back(n);
    }
    return out;
}

} // namespace songgen
