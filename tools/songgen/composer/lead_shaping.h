#pragma once
// How a style plays its lead beyond the tune's own performance: vibrato through long notes,
// vibrato that fades, glides through legato steps, and the lead's echo placed in the field.
#include "parts.h"
#include "pattern.h"

namespace songgen {

// Vibrato from halfway through every note of a beat or longer that has no effect there yet.
void singLongNotes(Writer& w, int channel, const Line& line, const Grid& g, int vibrato);

// Long notes (two beats or more) keep their vibrato while they fade over their last quarter:
// their vibrato becomes vibrato with a volume slide (6xy).
void fadeLongNotes(Writer& w, int channel, const Line& line, const Grid& g);

// Legato steps of up to four semitones glide (3xx) from the note before, easing off (5x1).
void glideLegato(Writer& w, int channel, const Line& line, int speed);

// The lead's echo placed elsewhere in the stereo field (8xx on each of its notes).
void panEcho(Writer& w, int channel, int panning);

} // namespace songgen
