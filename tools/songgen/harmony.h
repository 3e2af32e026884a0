#pragma once
// Keys, scales and chords. Pitches count semitones from C-0 (48 is C-4, XM note 49); pitch
// classes are 0..11 with C = 0.
#include <string>
#include <utility>
#include <vector>

namespace songgen {

enum class Mode {
    Major,
    Minor,
    Dorian,
    Phrygian,
    Lydian,
    Mixolydian,
    HarmonicMinor,
    MajorPentatonic,
    MinorPentatonic,
    Blues,
};

int pitchClass(const std::string& name); // "C", "F#", "Bb"
int pc(int pitch);                       // pitch class of a pitch

struct Scale {
    int root = 0;
    std::vector<int> steps; // semitones above the root, ascending, first 0
    bool has(int pitch) const;
    // The nearest pitch of the scale; on a tie the one in `direction` (+1 up, −1 down).
    int snap(int pitch, int direction = 1) const;
    // `count` scale steps up (or down when negative) from a pitch, snapped first.
    int move(int pitch, int count) const;
};

Scale scaleOf(int root, Mode mode);

struct Chord {
    int root = 0;
    std::vector<int> intervals; // above the root, first 0
    int bass = 0;               // pitch class under the chord
    std::string symbol;
    bool has(int pitch) const;
    std::vector<int> pitchClasses() const;
    // The nearest chord tone; on a tie the one in `direction`.
    int nearest(int pitch, int direction = 1) const;
    // The chord's bass note in the octave starting at `low`.
    int bassIn(int low) const;
    // Chord tone k (0 root, 1 third, 2 fifth, 3 seventh...), as a pitch class.
    int tone(int k) const;
};

// "C", "F#m7", "Bbmaj7", "Dm7b5", "Gsus4", "Eb/G", "A7sus4", "Cadd9", "F6", "C5", "Bdim".
Chord parseChord(const std::string& symbol);

// The scale to draw passing notes from under a chord: the key's scale with any degree a
// semitone from a chord tone replaced by that chord tone.
Scale chordScale(const Scale& key, const Chord& chord);

// Chords over a stretch of rows. Written one token per bar; a token may split its bar into equal
// parts with commas: "Am F C,G Dm".
struct Harmony {
    std::vector<std::pair<int, Chord>> changes; // first row, chord
    int rows = 0;
    const Chord& at(int row) const;
    int changeAtOrAfter(int row) const; // first row of the next change at or after row, or rows
    bool changesAt(int row) const;
};
Harmony harmonyOf(const std::string& bars, int rowsPerBar);
// `count` bars of a one-token-per-bar chord string, from bar `first` (0-based).
std::string barsOf(const std::string& chords, int first, int count);

// Voices a chord between low and high (inclusive) with `voices` notes, each a different chord
// tone where it can, moving as little as possible from `previous` (empty: a close voicing
// around the middle of the range).
std::vector<int> voiceChord(const Chord& chord, int low, int high, int voices,
                            const std::vector<int>& previous);

} // namespace songgen
