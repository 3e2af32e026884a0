#pragma once
// The parts of an arrangement, written from a harmony: drum bars and fills, bass lines, chords,
// arpeggios and melodies built from motifs.
#include "harmony.h"
#include "pattern.h"
#include "rng.h"

#include <string>
#include <utility>
#include <vector>

namespace songgen {

struct Grid {
    int rowsPerBeat = 4;
    int beatsPerBar = 4;
    int bar() const { return rowsPerBeat * beatsPerBar; }
};

// ---- Drums

struct Hit {
    int instrument = 0;
    int pitch = 48;
};

// Volume of a drum-pattern digit '1'..'9' (9 is full).
int digitVolume(char digit, double gain = 1.0);

// One bar's pattern repeated over `bars` bars from bar `first` (0-based). One character per
// step, the steps spread evenly over the bar: '.' nothing, '1'..'9' a hit at that strength.
// Cells that already hold a note are left alone, so write the most important voice first.
void drumBars(Writer& w, int channel, const Grid& g, int first, int bars, const Hit& hit,
              const std::string& pattern, double gain = 1.0);

// A roll of hits every `step` rows over [from, to), its volume moving from v0 to v1.
void roll(Writer& w, int channel, const Hit& hit, int from, int to, int step, int v0, int v1);

// ---- Bass

enum class BassStyle {
    Whole,      // one note per chord
    Half,       // two per bar
    Pulse8,     // straight eighths
    Octave8,    // eighths jumping between root and octave
    RootFifth,  // root and fifth, with an approach note into each change
    Syncopated, // pop: 1, 2&, 3&, 4 with approach
    Walking,    // quarter notes through chord tones, approaching the next root
    Offbeat8,   // on the "and" of each beat
    Funk16,     // sixteenth syncopation with octave pops and ghosts
    Waltz,      // beat 1 of each bar, a fifth on alternate bars
};

// A bass line over the harmony's rows, its notes in [low, low + 12) apart from octave pops.
Line bassLine(const Harmony& h, const Grid& g, BassStyle style, int low, const Scale& key, Rng& rng,
              int volume = NoVolume);

// ---- Chords

struct ChordPart {
    std::vector<int> channels; // one voice each
    int instrument = 0;
    int low = 55, high = 72;
    int volume = NoVolume;
    Release release = Release::KeyOff;
    std::string rhythm; // one bar, as drumBars; empty: one chord per change, held
    int strumTicks = 0; // delay voice k by k × strumTicks ticks (note delay)
};
ChordPart chordPart(std::vector<int> channels, int instrument, int low, int high,
                    int volume = NoVolume);
// The voices of a chord part struck at `onsets` (row, volume), each chord voice-led from
// `previous` (which ends as the last voicing) and held to the next onset, or no further than
// the next change of harmony when `toChange`: one line per voice.
std::vector<Line> voicedOnsets(const Harmony& h, const ChordPart& part,
                               const std::vector<std::pair<int, int>>& onsets,
                               std::vector<int>& previous, bool toChange);
// Writes the chords and returns the last voicing (to lead on from).
std::vector<int> chords(Writer& w, const Harmony& h, const Grid& g, const ChordPart& part,
                        std::vector<int> previous = {});

// The harmony as one channel of tracker arpeggio (effect 0xy) on held chord roots.
void arpeggioChords(Writer& w, int channel, int instrument, const Harmony& h, int low,
                    int volume = NoVolume);

// Instruments holding whole chords in one sample (0 where the song has none); a chord plays
// the closest one on its root.
struct ChordSamples {
    int major = 0, minor = 0, minor7 = 0, major7 = 0, sus4 = 0;
};
struct ChordNote {
    int instrument;
    int pitch;
};
// The sample and root note for a chord, the root in [low, low + 12).
ChordNote chordSample(const ChordSamples& set, const Chord& chord, int low);
// Chord samples on one channel: on every change, or on a one-bar rhythm as drumBars reads it.
void chordHits(Writer& w, int channel, const ChordSamples& set, const Harmony& h, const Grid& g,
               int low, const std::string& rhythm, int volume);

enum class ArpShape { Up, Down, UpDown, Outside };
// Broken chords: a chord tone every `step` rows, from the chord tones in [low, high].
Line arpLine(const Harmony& h, int step, ArpShape shape, int low, int high, int length,
             int volume = NoVolume);

// ---- Melody

struct MelodySpec {
    int low = 60, high = 79;
    double density = 0.5; // 0 sparse .. 1 busy
    double syncopation = 0.3;
    double restChance = 0.15;
    double legato = 0.85; // share of the gap to the next note that a note holds
    int motifBars = 1;
    // One letter per motif span: the same letter repeats a motif; a quote varies its ending
    // ("A'"); a lower-case letter is a cadence (fewer, longer notes ending on a chord tone).
    std::string form = "A A' B c";
    bool endOnRoot = true;
    int volume = NoVolume;
    double leapChance = 0.2;
    // Sung or bowed: vibrato on long notes, glides into leaps, fades before rests. Struck and
    // plucked tones (music box, bells) are played plain.
    bool sung = true;
    // The style's way of moving: how often a note repeats, and how often a weak note that
    // approaches a strong one by a whole step is sung a semitone away instead (a chromatic
    // approach from outside the key, or a chromatic lower neighbour).
    double repeatChance = 0.27;
    double chromatic = 0.2;
    // How often a leap (when one comes) is an arpeggio through the chord rather than a free
    // leap of a third to a sixth: chip tunes and fanfares leap through their chords.
    double chordLeaps = 0.0;
    // How often a leap (when one comes) is a wide one, a sixth or now and then an octave,
    // answered by steps back: a waltz's or a ballad's expressive leap.
    double wideLeaps = 0.0;
    // How often a weak note that repeats the one before pops up (or down) an octave, as chip
    // tunes, disco and trance hooks do.
    double octavePops = 0.0;
    // A motif heard again is developed: moved up or down the scale (a sequence), ornamented,
    // cut to its opening and sequenced (fragmentation), or stretched to twice its length
    // (augmentation). 0 repeats it as it was.
    double develop = 0.9;
};
Line melody(const Harmony& h, const Scale& key, const Grid& g, const MelodySpec& spec, Rng& rng);

// The notes of a line in rows [from, to), moved to start at row 0 (a line written over several
// patterns, cut into one per pattern).
Line slice(const Line& line, int from, int to);
// Question and answer: `line` up to row `from` (its notes cut there), then `answer` from that
// row on. A repeat of a phrase that keeps its opening and answers it anew.
Line answered(const Line& line, const Line& answer, int from);
// Augmentation: the notes of a line in rows [from, to) at `factor` times their length, moved
// to start at row 0 (a motif slowed down, as an outro or a breakdown quotes it).
Line augmented(const Line& line, int from, int to, int factor);
// Notes of at least `minRows` that are not tones of the chord under them move to the nearest
// one (a line moved under other chords, as an augmented motif is).
Line fitToChords(Line line, const Harmony& h, int minRows);
// Moves every note of a line by semitones, or into another octave range.
Line transpose(Line line, int semitones);
// Re-harmonises a line a diatonic third (or other step count) below within the key, snapping
// strong notes to the chord: a second voice.
Line harmonise(const Line& line, const Harmony& h, const Scale& key, int steps);

} // namespace songgen
