#pragma once
// Measures of how a module image sounds as music, read from its patterns as a tracker musician
// reads them and from a render: how the lead melody moves, how it is performed, how often its
// bars and the drum bars are new, where the energy of the mix lies and how its level moves.
#include <cstdint>
#include <string>
#include <vector>

namespace music {

// A bar's rows as the song's style counts them (16 unless the style says otherwise).
struct Meter {
    int rowsPerBeat = 4;
    int beatsPerBar = 4;
    int bar() const { return rowsPerBeat * beatsPerBar; }
};
Meter meterOf(int image);

struct Measures {
    int image = 0;
    int leadChannel = -1; // 0-based; -1 when no channel carries a melody
    int leadNotes = 0;
    double seconds = 0;
    double semitoneShare = 0;     // of the lead's moves
    double repeatShare = 0;       // of the lead's moves
    double thirdToFifthShare = 0; // moves of 3 to 7 semitones
    int distinctPitches = 0;      // in the lead
    int highestLeadNote = 0;      // 0 = C-0
    double newBarsPerMinute = 0;  // lead bars whose notes and rhythm were not heard before
    double patternUse = -1;       // patterns used / declared, -1 when fewer orders than patterns
    double volumeVariation = 0;   // std / mean of the lead's note volumes
    double shapedLongNotes = 0;   // lead notes of a beat or longer with vibrato, slide or volume
    double commandsPerNote = 0;   // effect and volume-column commands per lead note
    bool hasBass = false;
    double lowShare = 0;           // energy below 150 Hz
    double presenceShare = 0;      // energy at 0.8–3 kHz
    double medianLoop = 0;         // frames, of looped samples
    double levelRange = 0;         // dB, over 4-second blocks
    double commonDrumBar = 0;      // share of the most common drum bar (-1: no drums)
    std::vector<double> intervals; // the lead's moves: -12..12 semitones, larger moves at the ends
};

// Everything but the interval profile's distance, which compares songs. Without `listen`, only
// what the patterns and samples tell (no render: seconds, spectrum and level stay 0).
Measures measure(int image, const std::vector<std::uint8_t>& bytes, bool listen = true);

// Mean L1 distance between the songs' interval profiles, over every pair.
double profileDistance(const std::vector<Measures>& songs);

double median(std::vector<double> values);

// Each measure's median over the songs it applies to: songs over 90 s for distinct pitches,
// songs with a bass line for the low share, songs with drums for the drum bar, songs with at
// least as many orders as patterns for the pattern use.
Measures bankMedian(const std::vector<Measures>& songs);

} // namespace music
