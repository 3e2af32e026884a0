#pragma once
// Drum grooves by style, with fills at phrase ends: which voice plays on which step of a bar.
#include "parts.h"

namespace songgen {

struct Kit {
    Hit kick, snare, hat, open, crash, tomHigh, tomLow, perc;
    // Channels; several voices may share one (written in order kick, snare, hats,
    // perc, so the earlier voice wins a shared cell). −1: the voice is not played.
    int kickChannel = -1, snareChannel = -1, hatChannel = -1, percChannel = -1, crashChannel = -1;
};

enum class Groove {
    FourFloor,   // house and trance: kick on every beat, off-beat open hats
    Backbeat,    // pop and rock: kick 1 and 3, snare 2 and 4, eighth hats
    HalfTime,    // snare on 3 only
    Breakbeat,   // syncopated kick, ghost snares
    DrumAndBass, // two-step: kick 1 and 3&, snare 2 and 4, sixteenth hats
    Shuffle,     // triplet swing on a 12-step bar
    TripHop,     // slow, heavy, sparse
    Bossa,       // rim clave and brushed hats
    Waltz,       // 3/4: kick on 1, hat on 2 and 3
    Disco,       // four-on-the-floor with sixteenth hats and open off-beats
    Electro,     // kick 1, 2& and 4, clap 2 and 4
    SixEight,    // 6/8 rocking: kick on 1, a shaker on the second dotted beat and the last eighth
};

enum class Fill { None, SnareRoll, Toms, Build, Stop };

// Writes `bars` bars of a groove from bar `first`; `energy` 0..2 thins or thickens the hats and
// ghosts; the last bar gets the fill.
// `phraseBar` is where bar `first` falls in the song's run of four-bar phrases (short patterns
// pass it, so their bars take their turn in the phrase's variations).
void groove(Writer& w, const Grid& g, const Kit& kit, Groove style, int first, int bars, int energy,
            Fill fill, int phraseBar = 0);

// A crash (or the kit's open hat when there is no crash) on a row.
void crash(Writer& w, const Kit& kit, int row, int volume = 56);

} // namespace songgen
