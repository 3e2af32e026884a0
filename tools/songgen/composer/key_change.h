#pragma once
// A key change: how far a tune moves when the song lifts into another key.

namespace songgen {

// The nearest move from one tonic (pitch class) to another, in semitones from −5 to +6: a lift
// from F to G is +2, from B-flat down to F −5.
int keyShift(int fromPitchClass, int toPitchClass);

} // namespace songgen
