#pragma once
// The arpeggiator: broken chords on a channel of their own, sixteenths climbing through the
// chord in the busy sections, eighths in the quiet ones, silent where the song is bare.
#include "harmony.h"
#include "parts.h"
#include "pattern.h"

#include <vector>

namespace songgen {

void arpeggio(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int energy,
              int chordLow);

// Chopped chords: every stab on these channels cut `ticks` ticks into the row after it (ECx).
void chop(Writer& w, const std::vector<int>& channels, int ticks);

// The lead's echo placed elsewhere in the stereo field (8xx on each of its notes).
void panEcho(Writer& w, int channel, int panning);

// Vibrato from halfway through every note of a beat or longer that has no effect there yet.
void singLongNotes(Writer& w, int channel, const Line& line, const Grid& g, int vibrato);

// Long notes (two beats or more) keep their vibrato while they fade over their last quarter:
// their vibrato becomes vibrato with a volume slide (6xy).
void fadeLongNotes(Writer& w, int channel, const Line& line, const Grid& g);

// Every tom on the channel falls in pitch (portamento down).
void fallingToms(Writer& w, int channel, int tom, int speed);

// Legato steps of up to four semitones glide (3xx) from the note before, easing off (5x1).
void glideLegato(Writer& w, int channel, const Line& line, int speed);

} // namespace songgen
