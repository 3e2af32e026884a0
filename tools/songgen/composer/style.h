#pragma once
// What a style means to the composer: its metre and pattern length, its groove and bass by
// energy, how chords are comped, how its tunes move and how its lead is played.
#include "composer/description.h"
#include "groove.h"
#include "parts.h"

#include <array>
#include <string>
#include <vector>

namespace songgen {

enum class Comp {
    Arpeggio, // one channel of tracker arpeggio on the chord root
    Held,     // voiced chords held through each change
    Rhythm,   // voiced chords struck on the style's comp rhythm
    Broken,   // broken chords, one tone per step
    Strum,    // chord samples struck on the comp rhythm, up-strums softer (sample offset)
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
    // The comp rhythm by energy 0..4 where one is given; empty: compRhythm.
    std::array<std::string, 5> compRhythms{};
    int chordLow = 55, chordHigh = 72;
    MelodySpec melody; // its form and density are set per section
    // Lead: a square-wave vibrato trill on long notes and a fade before their end (chip), or
    // the melody engine's sung vibrato, glides and fades.
    bool trills = false;
    // Global volume of a section by energy 0..4: the energy plan's level.
    std::array<int, 5> levels{44, 38, 54, 64, 64};
    // The choruses' own groove (a Groove value); −1: the style's groove throughout.
    int chorusGroove = -1;
    // More than 0: bass notes are cut this many ticks in (a slapped, damped bass).
    int bassCut = 0;
    // An echo of the lead on a channel of its own; a dry style gives that channel to the pads.
    bool echo = true;
    // The comping's volume from verse energy up; NoVolume: full.
    int compVolume = NoVolume;
    // The scale the tunes move in, as semitones above the tonic; empty: the song's key.
    std::vector<int> tuneSteps{};
    // Pads let go half a beat before each change (key-off effect) and, from verse energy up,
    // re-enter part-way into their swell (envelope position), so the changes breathe.
    bool padBreathes = false;
    // 0..255: the echo's notes are panned here, away from the lead; −1: where the sound sits.
    int echoPanning = -1;
};

const StyleRules& rulesOf(Style style);

// Each style's rules, one file each under composer/styles/.
StyleRules chipPopRules();
StyleRules synthwaveRules();
StyleRules folkRules();
StyleRules funkRules();
StyleRules tripHopRules();

// The energy of a kind of section: 0 bare, 1 quiet, 2 a verse, 3 a chorus, 4 the peak.
int energyOf(Kind kind);

} // namespace songgen
