#include "composer/talk.h"

namespace songgen {

void talk(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int low,
          int high, int variant) {
    // The contour of a sentence: up, higher, down a little, down: then again from another turn.
    const int span = high - low;
    const int contour[4] = {low + span / 4, low + span * 3 / 4, low + span / 2, low + span * 3 / 8};
    const int step = g.bar() / 2;
    const int length = step * 3 / 4;
    for (int i = 0; i * step < h.rows; ++i) {
        const int row = i * step;
        int pitch = h.at(row).nearest(contour[(i + variant) % 4]);
        while (pitch > high)
            pitch -= 12;
        w.note(row, channel, pitch, instrument, 40);
        for (int j = 1; j < length; ++j)
            w.effect(row + j, channel, (i + j) % 2 ? fx::PortaUp : fx::PortaDown, 0x18);
        w.keyOff(row + length, channel);
    }
}

} // namespace songgen
