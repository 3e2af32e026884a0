#pragma once
// What a style means to the composer: its metre and pattern length, its groove and bass by
// energy, how chords are comped, how its tunes move and how its lead is played.
#include "composer/description.h"
#include "groove.h"
#include "parts.h"

#include <array>
#include <string>

namespace songgen {

enum class Comp {
    Arpeggio, // one channel of tracker arpeggio on the chord root
    Held,     // voiced chords held through each change
    Rhythm,   // voiced chords struck on the style's comp rhythm
    Broken,   // broken chords, one tone per step
};

struct StyleRules {
    Grid grid;
    int barsPerPattern = 4;
    bool amiga = false;      // Amiga frequency table: finetunes in steps of 16
    bool sixteenBit = true;  // pitched samples
    double drumRate = 22050; //
    bool drums = true;       //
    Groove groove = Groove::Backbeat;
    std::array<BassStyle, 5> bass{}; // by energy 0..4
    int bassLow = 31;
    Comp comp = Comp::Held;
    std::string compRhythm; // one bar, as drumBars reads it
    int chordLow = 55, chordHigh = 72;
    MelodySpec melody; // its form and density are set per section
    // Lead: a square-wave vibrato trill on long notes and a fade before their end (chip), or
    // the melody engine's sung vibrato, glides and fades.
    bool trills = false;
    // Global volume of a section by energy 0..4: the energy plan's level.
    std::array<int, 5> levels{44, 38, 54, 64, 64};
    // Comped chords cut this many ticks into each stab (ECx): chopped chords. 0: held.
    int compCut = 0;
    // The echo of the lead sits here in the stereo field (8xx on its notes); -1: where the
    // lead sits.
    int echoPanning = -1;
    // Every lead note of a beat or longer that the tune leaves plain gets this vibrato (4xy)
    // from halfway in: a lead that sings through its long notes. 0: only the tune's own.
    int leadVibrato = 0;
    // A build's last beat rattles with a multi-retrigger that swells (Rxy) instead of E9x.
    bool swellingRetrig = false;
    // Volume of held or comped chords where the song is up (energy 2 and more); NoVolume: the
    // sample's own.
    int compVolume = NoVolume;
    // The bass rings into its next note (its envelope ends it) instead of a key-off.
    bool bassRings = false;
    // Toms that fall in pitch through a fill (portamento down, 2xx); 0: they hold their pitch.
    int tomPortaDown = 0;
    // Long lead notes fade while their vibrato goes on (6xy over their last quarter).
    bool vibratoFades = false;
    // Legato steps of up to four semitones are glided into (3xx at this speed, then 5x1: the
    // glide goes on as the note eases off); 0: notes are struck.
    int legatoGlide = 0;
    // Most volume of the pads held on the channels left over.
    int padVolume = 30;
    // Breakdowns strip the kit to soft off-beat hats instead of a thinner groove.
    bool bareBreakdowns = false;
};

const StyleRules& rulesOf(Style style);

// Each style's rules, one file each under composer/styles/.
StyleRules chipPopRules();
StyleRules synthwaveRules();
StyleRules synthPopRules();

// The energy of a kind of section: 0 bare, 1 quiet, 2 a verse, 3 a chorus, 4 the peak.
int energyOf(Kind kind);

} // namespace songgen
