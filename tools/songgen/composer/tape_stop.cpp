#include "composer/tape_stop.h"

#include <algorithm>

namespace songgen {

void tapeStop(Writer& w, const Grid& g, const std::vector<int>& silenced,
              const std::vector<int>& slowed) {
    const int start = std::max(0, w.rows() - g.bar());
    for (const int c : silenced) {
        if (c < 0) continue;
        for (int r = start + 1; r < w.rows(); ++r)
            w.at(r, c) = xmw::Cell{};
    }
    for (const int c : slowed) {
        if (c < 0) continue;
        for (int r = start + 1; r < w.rows(); ++r) {
            w.at(r, c) = xmw::Cell{};
            // The slide speeds up as the reels run down: 8 to 32 units a tick.
            const int speed = 8 + 24 * (r - start) / std::max(1, w.rows() - start);
            w.effect(r, c, fx::PortaDown, static_cast<std::uint8_t>(speed));
        }
    }
}

} // namespace songgen
