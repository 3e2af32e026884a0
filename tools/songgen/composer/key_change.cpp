/*
 * Wraps the difference into 0–11, then takes 7–11 down an octave.
 */
#include "composer/key_change.h"

namespace songgen {

int keyShift(int fromPitchClass, int toPitchClass) {
    const int up = ((toPitchClass - fromPitchClass) % 12 + 12) % 12;
    return up > 6 ? up - 12 : up;
}

} // namespace songgen
