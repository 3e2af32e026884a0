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
    Arpeggio,  // one channel of tracker arpeggio on the chord root
    Held,      // voiced chords held through each change
    Rhythm,    // voiced chords struck on the style's comp rhythm
    Broken,    // broken chords, one tone per step
    ChordHits, // whole-chord samples on one channel, on the comp rhythm (Timbre::Stab, ChoirChords)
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
    // Hats between the beats this many ticks late, those on the beat cut short; 0: straight.
    int swingTicks = 0;
    // Comped chords drift across the stereo field (panning slides).
    bool panDrift = false;
    // Soft backbeat hits that move from pattern to pattern (composer/ghosts.h).
    bool movingGhosts = false;
    // The lead echoed on a channel of its own, where the channels allow; false: that channel
    // holds pads instead.
    bool echo = true;
    // The bass plays an acid phrase (composer/acid.h) instead of the energy's bass style.
    bool acidBass = false;
    // Comped chords cut this many ticks into each hit (ECx); 0: they ring.
    int chordCut = 0;
    // In builds the chords retrigger faster and fade (Rxy) under a riser.
    bool buildRetrigger = false;
    // Breakdowns gate their chords in sixteenths (tremor); builds swell them (volume slides up).
    bool gateBreakdowns = false;
    bool swellBuilds = false;
    // Channels per voice: the lead, each chord voice and each pad voice doubled on this many
    // channels, nudged apart (composer/unison.h); 1: one channel each.
    int unison = 1;
    // The lead's echo on two channels panned to either side.
    bool stereoEcho = false;
    // The bass cut short on its last row (ECx) instead of keyed off, in choruses and drops.
    bool bassCut = false;
    // Note volumes: the chords in quiet sections and elsewhere (NoVolume: at their sample's
    // volume, or the comp rhythm's accents at full), and the pads (8 less in quiet sections).
    int quietChordVolume = 30;
    int chordVolume = NoVolume;
    int padVolume = 30;
};

const StyleRules& rulesOf(Style style);

// Each style's rules, one file each under composer/styles/.
StyleRules chipPopRules();
StyleRules synthwaveRules();
StyleRules drumAndBassRules();
StyleRules deepHouseRules();
StyleRules technoRules();
StyleRules ambientTranceRules();
StyleRules upliftingTranceRules();

// The energy of a kind of section: 0 bare, 1 quiet, 2 a verse, 3 a chorus, 4 the peak.
int energyOf(Kind kind);

} // namespace songgen
