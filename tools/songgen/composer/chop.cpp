/*
 * Finds each struck note, not a key-off, whose next row is empty, and cuts it on that row.
 */
#include "composer/chop.h"

namespace songgen {

void chop(Writer& w, const std::vector<int>& channels, int ticks) {
    for (const int c : channels)
        for (int r = 0; r + 1 < w.rows(); ++r)
            if (w.hasNote(r, c) && w.at(r, c).note != xmw::KeyOff && !w.hasNote(r + 1, c))
                w.extended(r + 1, c, fx::NoteCut, ticks);
}

} // namespace songgen
