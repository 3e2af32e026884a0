/*
 * Generates note material for a song's parts on a row grid: drum hits from digit strings, bass
 * lines in several styles, voiced and strummed chords, sampled chord hits, tracker arpeggios,
 * arpeggiated lines, and melodies built from repeated and developed motifs. Some functions write
 * straight to a Writer; others return a Line of notes (row, length, pitch, volume) that `slice`,
 * `answered`, `augmented`, `fitToChords`, `transpose` and `harmonise` can reshape before it is
 * placed. Pitch choices come from the Harmony's chord at each row and from the key's Scale, and
 * random choices are drawn from the caller's Rng in a fixed order.
 */
#include "parts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace songgen {

// Maps digit 1..9 linearly onto 0..64, scales by gain, rounds and clamps to 1..64: '9' at gain 1
// gives 64, '5' gives 36, and '9' at gain 0.5 gives 32.
int digitVolume(char digit, double gain) {
    const int d = digit - '0';
    return std::clamp(static_cast<int>(d * 64.0 / 9.0 * gain + 0.5), 1, 64);
}

// The pattern's characters are spread evenly over each bar, and only digits 1..9 sound; with a
// 16-row bar and 3 steps, integer division puts the hits on rows 0, 5 and 10.
void drumBars(Writer& w, int channel, const Grid& g, int first, int bars, const Hit& hit,
              const std::string& pattern, double gain) {
    const auto steps = static_cast<int>(pattern.size());
    for (int b = first; b < first + bars; ++b) {
        for (int i = 0; i < steps; ++i) {
            const char c = pattern[static_cast<std::size_t>(i)];
            if (c < '1' || c > '9') continue;
            const int row = b * g.bar() + i * g.bar() / steps;
            w.note(row, channel, hit.pitch, hit.instrument, digitVolume(c, gain));
        }
    }
}

// Repeats the hit every `step` rows from `from` up to but not including `to`, ramping the volume
// from v0 towards v1. With from 0, to 8, step 2, v0 10 and v1 40, rows 0, 2, 4 and 6 get 10, 20,
// 30 and 40; a span no longer than one step gives a single note at v1.
void roll(Writer& w, int channel, const Hit& hit, int from, int to, int step, int v0, int v1) {
    for (int r = from; r < to; r += step) {
        const int v = to - from > step ? v0 + (v1 - v0) * (r - from) / (to - from - step) : v1;
        w.note(r, channel, hit.pitch, hit.instrument, std::clamp(v, 1, 64));
    }
}

// ---- Bass

namespace {

// Scans the changes in stored order for the first one starting strictly after `row`, or returns
// h.rows when there is none.
int nextChangeAfter(const Harmony& h, int row) {
    for (const auto& change : h.changes)
        if (change.first > row) return change.first;
    return h.rows;
}

// A note one step from `target`, from below or above, inside the key where possible.
int approach(int target, const Scale& key, bool fromBelow, bool chromatic) {
    // A chromatic approach is one semitone away; otherwise it is one scale step, taken after
    // snapping the target into the key.
    if (chromatic) return fromBelow ? target - 1 : target + 1;
    return key.move(target, fromBelow ? -1 : 1);
}

} // namespace

// Builds the bass part for the chosen style and returns it sorted by row. Bar-based styles cover
// only h.rows / bar whole bars, and leftover rows get no notes.
Line bassLine(const Harmony& h, const Grid& g, BassStyle style, int low, const Scale& key, Rng& rng,
              int volume) {
    Line line;
    const int rpb = g.rowsPerBeat;
    // Eighth and sixteenth lengths in rows, never below one row: with 4 rows per beat they are 2
    // and 1.
    const int e8 = std::max(1, rpb / 2);
    const int s16 = std::max(1, rpb / 4);
    const int bar = g.bar();
    const int bars = h.rows / bar;
    // Basses sit about 2 dB above the level a song asks of them (as the bass presets do).
    if (volume != NoVolume) volume = std::min(64, volume * 5 / 4);
    const int ghost = volume == NoVolume ? 30 : volume / 2;
    // The chord's bass pitch class, placed in the octave starting at `low`.
    auto root = [&](int row) { return h.at(row).bassIn(low); };
    // Returns the chord's first diminished, perfect or augmented fifth above the root, dropped an
    // octave if it would pass low + 14; a chord with none gives the octave. With low 36 and root
    // 43, 43 + 7 = 50 is kept, since 50 ≤ 50.
    auto fifth = [&](int row) {
        const Chord& c = h.at(row);
        const int r = root(row);
        for (int i : c.intervals)
            if (i == 7 || i == 6 || i == 8) return r + i <= low + 14 ? r + i : r + i - 12;
        return r + 12;
    };
    // -2 marks "use the part's volume"; lengths are kept at least one row.
    auto add = [&](int row, int length, int pitch, int v = -2) {
        line.push_back({row, std::max(1, length), pitch, v == -2 ? volume : v});
    };
    // True only when the next change falls exactly on the next bar line and moves the bass to
    // another pitch class; a change inside the bar gives false.
    auto changesInBar = [&](int b) {
        const int next = nextChangeAfter(h, b * bar + bar - 1);
        return next < h.rows && next == (b + 1) * bar && h.at(next).bass != h.at(b * bar).bass;
    };

    switch (style) {
    case BassStyle::Whole:
        // One note per chord change, held until one row before the next change.
        for (std::size_t k = 0; k < h.changes.size(); ++k) {
            const int start = h.changes[k].first;
            const int end = k + 1 < h.changes.size() ? h.changes[k + 1].first : h.rows;
            add(start, end - start - 1, root(start));
        }
        break;
    case BassStyle::Half:
        // Two notes per bar, each half a bar less one row, with the root taken at each half-bar's
        // start.
        for (int r = 0; r < h.rows; r += bar / 2)
            add(r, bar / 2 - 1, root(r));
        break;
    case BassStyle::Pulse8:
    case BassStyle::Octave8:
        for (int r = 0, k = 0; r < h.rows; r += e8, ++k) {
            // Octave8 lifts every odd eighth by an octave; each note lasts three quarters of an
            // eighth (1 row when the eighth is 2 rows).
            const int p = style == BassStyle::Octave8 && (k % 2) ? root(r) + 12 : root(r);
            add(r, std::max(1, e8 * 3 / 4), p);
        }
        break;
    case BassStyle::Offbeat8:
        for (int r = 0; r < h.rows; r += rpb)
            add(r + e8, e8, root(r + e8));
        break;
    case BassStyle::RootFifth:
    case BassStyle::Syncopated:
        for (int b = 0; b < bars; ++b) {
            const int r0 = b * bar;
            const bool change = changesInBar(b);
            if (style == BassStyle::RootFifth) {
                // RootFifth: root for a dotted quarter, the fifth on beat 3 in bars of four beats
                // or more, then either an approach into the next bar's new bass in the last eighth
                // or the root on beat 4.
                add(r0, rpb * 3 / 2, root(r0));
                if (g.beatsPerBar >= 4) add(r0 + 2 * rpb, rpb, fifth(r0 + 2 * rpb));
                if (change) {
                    const int target = root((b + 1) * bar);
                    // Two draws, in a fixed order: argument order is the compiler's choice.
                    const bool below = rng.chance(0.6);
                    const bool chromatic = rng.chance(0.3);
                    add(r0 + bar - e8, e8, approach(target, key, below, chromatic));
                } else if (g.beatsPerBar >= 4) {
                    add(r0 + 3 * rpb, rpb, root(r0 + 3 * rpb));
                }
            } else {
                // Syncopated: root from beat 1 to just before the "and" of beat 2, root again from
                // there, then short notes on the "and" of beats 3 and 4, the last one approaching
                // the next bar's bass from a scale step below when it changes.
                add(r0, rpb + e8 - 1, root(r0));
                add(r0 + rpb + e8, rpb - 1, root(r0 + rpb + e8));
                if (g.beatsPerBar >= 4) {
                    add(r0 + 2 * rpb + e8, e8, rng.chance(0.5) ? fifth(r0) : root(r0) + 12);
                    const int target = change ? root((b + 1) * bar) : root(r0);
                    add(r0 + 3 * rpb + e8, e8,
                        change ? approach(target, key, true, false) : root(r0 + 3 * rpb));
                }
            }
        }
        break;
    case BassStyle::Walking: {
        // Walking: one note per beat, each a beat less one row, with `previous` carrying the last
        // pitch between beats and bars.
        int previous = root(0);
        for (int b = 0; b < bars; ++b) {
            for (int beat = 0; beat < g.beatsPerBar; ++beat) {
                const int r = b * bar + beat * rpb;
                const Chord& c = h.at(r);
                int p;
                // Beat 1 and any chord change take the root. The last beat approaches the next
                // beat's root from the side the previous note is on, chromatically half the time;
                // at the very end of the harmony it falls through to the free choice.
                if (h.changesAt(r) || beat == 0) {
                    p = root(r);
                } else if (beat == g.beatsPerBar - 1 && r + rpb < h.rows) {
                    p = approach(root(r + rpb), key, previous < root(r + rpb), rng.chance(0.5));
                } else {
                    // A chord tone or a scale step near the last note.
                    const int step = rng.chance(0.5) ? 1 : -1;
                    // One or two steps of the chord scale up or down from the previous note, then
                    // half the time pulled to the nearest chord tone in the same direction.
                    p = chordScale(key, c).move(previous, step * (rng.chance(0.6) ? 1 : 2));
                    if (rng.chance(0.5)) p = c.nearest(p, step);
                }
                // Octave shifts keep the walk between low − 2 and low + 16; with low 28, a 50
                // becomes 38.
                while (p < low - 2)
                    p += 12;
                while (p > low + 16)
                    p -= 12;
                add(r, rpb - 1, p);
                previous = p;
            }
        }
        break;
    }
    case BassStyle::Funk16: {
        // One of two 16-step shapes, drawn once and used for every bar: R root, g quieter root, o
        // octave, x an approach into a new bass or else the fifth.
        static const char* const shapes[2] = {"R..g..R.o.Rg.R.x", "R.gR..o.R..gR.o."};
        const std::string s = shapes[rng.below(2)];
        for (int b = 0; b < bars; ++b) {
            for (int i = 0; i < 16; ++i) {
                // Spreads the 16 steps over the bar even when the bar is not 16 rows.
                const int r = b * bar + i * bar / 16;
                const char c = s[static_cast<std::size_t>(i)];
                if (c == '.') continue;
                // Ghost notes last one sixteenth and the others two, less a row when a sixteenth
                // is longer than one row: with 8 rows per beat (s16 2), g is 1 row and R is 3.
                const int len = std::max(1, s16 * (c == 'g' ? 1 : 2) - (s16 > 1 ? 1 : 0));
                if (c == 'R') add(r, len, root(r));
                if (c == 'g') add(r, len, root(r), ghost);
                if (c == 'o') add(r, len, root(r) + 12);
                if (c == 'x')
                    add(r, len,
                        changesInBar(b) ? approach(root((b + 1) * bar), key, true, true)
                                        : fifth(r));
            }
        }
        break;
    }
    case BassStyle::Waltz:
        for (int b = 0; b < bars; ++b) {
            const int r0 = b * bar;
            // One note per bar lasting two beats; odd bars use the fifth, dropped an octave when
            // it lies more than 5 semitones above the root (root 36, fifth 43 becomes 31).
            add(r0, rpb * 2 - 1,
                (b % 2) ? fifth(r0) - (fifth(r0) > root(r0) + 5 ? 12 : 0) : root(r0));
        }
        break;
    }
    std::sort(line.begin(), line.end(), [](const Note& a, const Note& b) { return a.row < b.row; });
    return line;
}

// ---- Chords

ChordPart chordPart(std::vector<int> channels, int instrument, int low, int high, int volume) {
    ChordPart p;
    p.channels = std::move(channels);
    p.instrument = instrument;
    p.low = low;
    p.high = high;
    p.volume = volume;
    return p;
}

// Gives each voice its own Line. The chord is re-voiced only when the symbol changes or no voicing
// exists yet, so repeated onsets of one chord keep the same notes, and `previous` is updated in
// place so the next call continues from the last voicing. Each note lasts until the next onset or
// the end; with toChange it also stops at the next chord change, so onsets at rows 0 and 8 with a
// change at 4 give a first note of 4 rows.
std::vector<Line> voicedOnsets(const Harmony& h, const ChordPart& part,
                               const std::vector<std::pair<int, int>>& onsets,
                               std::vector<int>& previous, bool toChange) {
    const auto voices = static_cast<int>(part.channels.size());
    std::vector<Line> lines(static_cast<std::size_t>(voices));
    std::string lastSymbol;
    for (std::size_t k = 0; k < onsets.size(); ++k) {
        const int row = onsets[k].first;
        const Chord& c = h.at(row);
        if (c.symbol != lastSymbol || previous.empty()) {
            previous = voiceChord(c, part.low, part.high, voices, previous);
            lastSymbol = c.symbol;
        }
        int next = k + 1 < onsets.size() ? onsets[k + 1].first : h.rows;
        if (toChange) next = std::min(next, h.changeAtOrAfter(row + 1));
        for (int v = 0; v < voices; ++v)
            lines[static_cast<std::size_t>(v)].push_back(
                {row, next - row, previous[static_cast<std::size_t>(v)], onsets[k].second});
    }
    return lines;
}

// With no rhythm there is one onset per chord change at the part's volume; otherwise rhythm digits
// are spread over each bar as in drumBars, their volumes scaled by part.volume / 64. Returns the
// last voicing so the next call can move smoothly from it.
std::vector<int> chords(Writer& w, const Harmony& h, const Grid& g, const ChordPart& part,
                        std::vector<int> previous) {
    std::vector<std::pair<int, int>> onsets; // row, volume
    if (part.rhythm.empty()) {
        for (const auto& change : h.changes)
            onsets.push_back({change.first, part.volume});
    } else {
        const auto steps = static_cast<int>(part.rhythm.size());
        for (int b = 0; b < h.rows / g.bar(); ++b) {
            for (int i = 0; i < steps; ++i) {
                const char c = part.rhythm[static_cast<std::size_t>(i)];
                if (c < '1' || c > '9') continue;
                const double gain = part.volume == NoVolume ? 1.0 : part.volume / 64.0;
                onsets.push_back({b * g.bar() + i * g.bar() / steps, digitVolume(c, gain)});
            }
        }
    }
    const auto voices = static_cast<int>(part.channels.size());
    const std::vector<Line> lines = voicedOnsets(h, part, onsets, previous, false);
    for (int v = 0; v < voices; ++v) {
        const int ch = part.channels[static_cast<std::size_t>(v)];
        // Each voice is placed on its own channel with Release::Ring.
        place(w, ch, part.instrument, lines[static_cast<std::size_t>(v)], Release::Ring);
        // A strum delays voice v by v × strumTicks ticks, capped at 15: with strumTicks 2 and four
        // voices, the delays are 0, 2, 4 and 6.
        if (part.strumTicks > 0 && v > 0) {
            for (const Note& n : lines[static_cast<std::size_t>(v)])
                w.extended(n.row, ch, fx::NoteDelay, std::min(15, v * part.strumTicks));
        }
    }
    return previous;
}

// Picks the sample by the chord's quality: a minor third gives minor7 when the chord has a minor
// seventh and the set has that sample, else minor; a major third likewise gives major7 or major;
// otherwise sus4 when interval 5 is present and available. A zero sample number falls back to
// major, then minor.
ChordNote chordSample(const ChordSamples& set, const Chord& chord, int low) {
    auto has = [&](int interval) {
        for (int i : chord.intervals)
            if (i == interval) return true;
        return false;
    };
    int ins = set.major;
    if (has(3)) {
        ins = has(10) && set.minor7 ? set.minor7 : set.minor;
    } else if (has(4)) {
        ins = has(11) && set.major7 ? set.major7 : set.major;
    } else if (has(5) && set.sus4) {
        ins = set.sus4;
    }
    if (ins == 0) ins = set.major ? set.major : set.minor;
    // The root lands in the octave starting at `low`: with low 48 and an A root (pitch class 9)
    // the pitch is 57.
    return {ins, low + pc(chord.root - low)};
}

// One note per chord change or rhythm digit on a single channel; the chosen sample carries the
// whole chord.
void chordHits(Writer& w, int channel, const ChordSamples& set, const Harmony& h, const Grid& g,
               int low, const std::string& rhythm, int volume) {
    if (rhythm.empty()) {
        for (const auto& [row, chord] : h.changes) {
            const ChordNote n = chordSample(set, chord, low);
            w.note(row, channel, n.pitch, n.instrument, volume);
        }
        return;
    }
    const auto steps = static_cast<int>(rhythm.size());
    for (int b = 0; b < h.rows / g.bar(); ++b) {
        for (int i = 0; i < steps; ++i) {
            const char c = rhythm[static_cast<std::size_t>(i)];
            if (c < '1' || c > '9') continue;
            const int row = b * g.bar() + i * g.bar() / steps;
            const ChordNote n = chordSample(set, h.at(row), low);
            w.note(row, channel, n.pitch, n.instrument,
                   digitVolume(c, volume == NoVolume ? 1.0 : volume / 64.0));
        }
    }
}

// Plays each chord as an XM arpeggio: the root at the change, then effect 0xy on every row until
// the next change, cycling root, +x and +y semitones.
void arpeggioChords(Writer& w, int channel, int instrument, const Harmony& h, int low, int volume) {
    for (std::size_t k = 0; k < h.changes.size(); ++k) {
        const int start = h.changes[k].first;
        const int end = k + 1 < h.changes.size() ? h.changes[k + 1].first : h.rows;
        const Chord& c = h.changes[k].second;
        const int root = low + pc(c.root - low);
        // The second and third intervals become x and y, an octave when missing, and are capped at
        // 15 to fit a nibble; intervals {0, 3, 7} give 0x37.
        int x = c.intervals.size() > 1 ? c.intervals[1] : 12;
        int y = c.intervals.size() > 2 ? c.intervals[2] : 12;
        x = std::min(x, 15);
        y = std::min(y, 15);
        w.note(start, channel, root, instrument, volume);
        for (int r = start; r < end; ++r)
            w.effect(r, channel, fx::Arpeggio, static_cast<std::uint8_t>(x << 4 | y));
    }
}

// Every `step` rows picks one chord tone within low..high, collecting tones in ascending order,
// and skips rows where no tone is in range. The index persists while the symbol stays the same and
// resets when it changes.
Line arpLine(const Harmony& h, int step, ArpShape shape, int low, int high, int length,
             int volume) {
    Line line;
    int index = 0, direction = 1;
    std::string current;
    for (int r = 0; r < h.rows; r += step) {
        const Chord& c = h.at(r);
        std::vector<int> tones;
        for (int p = low; p <= high; ++p)
            for (int i : c.intervals)
                if (pc(c.root + i) == pc(p)) tones.push_back(p);
        if (tones.empty()) continue;
        const auto n = static_cast<int>(tones.size());
        if (c.symbol != current) {
            current = c.symbol;
            index = shape == ArpShape::Down ? n - 1 : 0;
            direction = 1;
        }
        int p;
        switch (shape) {
        case ArpShape::Up:
            p = tones[static_cast<std::size_t>(index % n)];
            ++index;
            break;
        case ArpShape::Down:
            // Down counts the index below zero, so the double modulo keeps it inside 0..n−1.
            p = tones[static_cast<std::size_t>(((index % n) + n) % n)];
            --index;
            break;
        case ArpShape::UpDown:
            // UpDown bounces without repeating the end notes: with 3 tones it plays 0, 1, 2, 1, 0,
            // 1…
            index = std::clamp(index, 0, n - 1);
            p = tones[static_cast<std::size_t>(index)];
            if (n > 1) {
                if (index + direction >= n || index + direction < 0) direction = -direction;
                index += direction;
            }
            break;
        case ArpShape::Outside:
        default:
            // Outside alternates from the edges inward: with 4 tones, indexes 0, 1, 2, 3 play
            // tones 0, 3, 1, 2.
            p = (index % 2) ? tones[static_cast<std::size_t>(n - 1 - (index / 2) % n)]
                            : tones[static_cast<std::size_t>((index / 2) % n)];
            ++index;
            break;
        }
        line.push_back({r, length, p, volume});
    }
    return line;
}

// ---- Melody

namespace {

// A rhythm with pitch movement: the onsets, lengths and steps are parallel, `span` is the rows the
// motif covers, and the first step is 0 because the first pitch comes from an anchor.
struct Motif {
    std::vector<int> onsets; // rows from the motif's start
    std::vector<int> lengths;
    std::vector<int> steps; // scale steps from the previous note
    int span = 0;
};

// Picks one beat's rhythm as `sub` characters, where 'x' is an onset. Weights move with density
// (more notes), sync (off-beat starts) and rest (empty beats); on the first beat every cell not
// starting with 'x' gets weight 0. Selection subtracts weights from a uniform draw until the
// remainder goes negative, and if rounding leaves none it returns the first option.
const char* pickCell(int sub, double density, double sync, double rest, Rng& rng, bool first) {
    struct Option {
        const char* cell;
        double weight;
    };
    std::vector<Option> options;
    const double d = density;
    if (sub == 4) {
        options = {{"x...", 3 - 2 * d},
                   {"x.x.", 2.0},
                   {"x..x", 0.5 + d},
                   {"..x.", (0.2 + d) * sync * 2},
                   {"xx..", 0.6 * d},
                   {"x.xx", d},
                   {"xxxx", 0.7 * d * d},
                   {".x.x", d * sync},
                   {"....", first ? 0 : rest * 3}};
    } else if (sub == 3) {
        options = {{"x..", 3 - 2 * d},
                   {"x.x", 2.0},
                   {"xxx", d},
                   {"..x", sync},
                   {"...", first ? 0 : rest * 3}};
    } else if (sub == 2) {
        options = {{"x.", 3 - 2 * d}, {"xx", 1 + d}, {".x", sync}, {"..", first ? 0 : rest * 3}};
    } else {
        options = {{"x", 2.0}, {".", first ? 0 : rest * 2}};
    }
    if (first) {
        for (Option& o : options)
            if (o.cell[0] != 'x') o.weight = 0;
    }
    double total = 0;
    for (const Option& o : options)
        total += o.weight;
    double pick = rng.uniform() * total;
    for (const Option& o : options) {
        pick -= o.weight;
        if (pick < 0) return o.cell;
    }
    return options.front().cell;
}

// The next move of a line in scale steps: mostly steps, a fair share of repeated notes, now
// and then a leap, which the following move answers by a step the other way. A wide leap (a
// sixth, now and then an octave) is the expressive kind a waltz or a ballad sings.
int stepFrom(Rng& rng, int previousStep, double leapChance, double repeatChance, double wideLeaps) {
    // Leaps are 2 to 4 scale steps, or 5 or 7 when a wide leap is drawn; only steps of 3 or more
    // are answered, so a leap of 2 is not followed by a forced step back.
    if (std::abs(previousStep) >= 3) return previousStep > 0 ? -1 : 1; // recover from a leap
    if (rng.chance(leapChance * 0.6)) {
        const int leap =
            wideLeaps > 0 && rng.chance(wideLeaps) ? (rng.chance(0.75) ? 5 : 7) : 2 + rng.below(3);
        return rng.chance(0.5) ? leap : -leap;
    }
    if (rng.chance(repeatChance)) return 0;
    // Steps of one are drawn 85% of the time; after a non-repeat, the direction is kept with 65%
    // chance.
    const int s = rng.chance(0.85) ? 1 : 2;
    const bool keep = previousStep != 0 && rng.chance(0.65);
    const int direction = keep ? (previousStep > 0 ? 1 : -1) : (rng.chance(0.5) ? 1 : -1);
    return s * direction;
}

// The cells per beat come from divisibility of rowsPerBeat: 4 or 8 give 4, 6 gives 3, 2 gives 2,
// and 5 gives 1. In a cadence the last bar is sparser and silent after its second beat: in two
// bars of 4/4, beats 6 and 7 are empty.
Motif makeMotif(const Grid& g, int bars, const MelodySpec& spec, Rng& rng, bool cadence) {
    Motif m;
    const int rpb = g.rowsPerBeat;
    const int sub = rpb % 4 == 0 ? 4 : rpb % 3 == 0 ? 3 : rpb % 2 == 0 ? 2 : 1;
    const int beats = bars * g.beatsPerBar;
    m.span = bars * g.bar();
    for (int beat = 0; beat < beats; ++beat) {
        const bool lastBar = beat >= beats - g.beatsPerBar;
        double density = spec.density;
        if (cadence && lastBar) density *= 0.3;
        const char* cell =
            pickCell(sub, density, spec.syncopation, spec.restChance, rng, beat == 0);
        if (cadence && lastBar && beat > beats - g.beatsPerBar + 1)
            cell = sub == 4 ? "...." : sub == 3 ? "..." : sub == 2 ? ".." : ".";
        for (int i = 0; i < sub; ++i)
            if (cell[i] == 'x') m.onsets.push_back(beat * rpb + i * rpb / sub);
    }
    // Always keeps at least one note.
    if (m.onsets.empty()) m.onsets.push_back(0);
    int previous = 0;
    for (std::size_t k = 0; k < m.onsets.size(); ++k) {
        const int next = k + 1 < m.onsets.size() ? m.onsets[k + 1] : m.span;
        const int gap = next - m.onsets[k];
        // Length is the gap to the next onset times legato, rounded and capped at two bars: a gap
        // of 4 at legato 0.8 gives 3.
        int len = std::max(1, static_cast<int>(gap * spec.legato + 0.5));
        len = std::min(len, 2 * g.bar());
        m.lengths.push_back(len);
        const int s =
            k == 0 ? 0
                   : stepFrom(rng, previous, spec.leapChance, spec.repeatChance, spec.wideLeaps);
        m.steps.push_back(s);
        // The previous step feeds stepFrom so leap recovery follows the steps actually drawn; the
        // first note's 0 is not passed on.
        if (k > 0) previous = s;
    }
    return m;
}

// Development of a motif heard again (kind 0, the sequence, moves its anchor instead):
// 1 ornament: its longest note split, the second half a neighbour step that the next note
//   answers;
// 2 fragmentation: its opening half, then that half again a step higher;
// 3 augmentation: its opening half at half speed.
// A motif with too few notes for the kind asked keeps its shape.
Motif developed(const Motif& m, int kind, Rng& rng) {
    Motif out = m;
    const auto n = m.onsets.size();
    const int half = m.span / 2;
    std::size_t opening = 0;
    // `opening` counts the onsets in the motif's first half.
    while (opening < n && m.onsets[opening] < half)
        ++opening;
    if (kind == 1) {
        std::size_t best = n;
        // Starting at 1 means a gap of one row is never split; with no longer gap the motif comes
        // back unchanged.
        int longest = 1;
        for (std::size_t k = 0; k < n; ++k) {
            const int gap = (k + 1 < n ? m.onsets[k + 1] : m.span) - m.onsets[k];
            if (gap > longest) {
                longest = gap;
                best = k;
            }
        }
        if (best == n) return out;
        const int split = m.onsets[best] + longest / 2;
        const int neighbour = rng.chance(0.5) ? 1 : -1;
        // Splitting a gap of 8 at row 0 whose note lasts 6 gives a first note of 4 rows and a new
        // note at row 4 lasting 2.
        out.lengths[best] = std::max(1, std::min(m.lengths[best], longest / 2));
        out.onsets.insert(out.onsets.begin() + static_cast<std::ptrdiff_t>(best + 1), split);
        out.lengths.insert(out.lengths.begin() + static_cast<std::ptrdiff_t>(best + 1),
                           std::max(1, m.lengths[best] - longest / 2));
        out.steps.insert(out.steps.begin() + static_cast<std::ptrdiff_t>(best + 1), neighbour);
        // Taking the neighbour step off the following note makes every later note land where it
        // did before.
        if (best + 2 < out.steps.size()) out.steps[best + 2] -= neighbour;
    } else if (kind == 2 && opening >= 2 && opening < n) {
        int climb = 0;
        for (std::size_t k = 1; k < opening; ++k)
            climb += m.steps[k];
        out.onsets.resize(opening);
        out.lengths.resize(opening);
        out.steps.resize(opening);
        for (std::size_t k = 0; k < opening; ++k) {
            out.lengths[k] = std::min(out.lengths[k], half - m.onsets[k]);
            out.onsets.push_back(m.onsets[k] + half);
            out.lengths.push_back(out.lengths[k]);
            // The repeat's first step is 1 − climb, where climb is how far the opening ends from
            // its first note, so the repeat starts one scale step above the original: steps {0,
            // +1, +1} give climb 2 and a first step of −1.
            out.steps.push_back(k == 0 ? 1 - climb : m.steps[k]);
        }
    } else if (kind == 3 && opening >= 2) {
        out.onsets.resize(opening);
        out.lengths.resize(opening);
        out.steps.resize(opening);
        for (std::size_t k = 0; k < opening; ++k) {
            // Opening onsets lie in the first half, so doubling them stays inside the span;
            // lengths double but are clipped at the span's end.
            out.onsets[k] = 2 * m.onsets[k];
            out.lengths[k] = std::min(2 * m.lengths[k], m.span - out.onsets[k]);
        }
    }
    return out;
}

} // namespace

// Reads `form` as space-separated tokens, each filling motifBars bars in turn. A token's
// upper-cased first letter names its motif family, a lower-case first letter marks a cadence, and
// a longer token reuses its letter's motif rhythm, if that motif already exists, with new final
// steps. Later passes add chromatic neighbours, octave pops, vibrato, slides and fades, and may
// end on the root.
Line melody(const Harmony& h, const Scale& key, const Grid& g, const MelodySpec& spec, Rng& rng) {
    std::vector<std::string> tokens;
    {
        std::size_t s = 0;
        while (s < spec.form.size()) {
            while (s < spec.form.size() && spec.form[s] == ' ')
                ++s;
            std::size_t e = spec.form.find(' ', s);
            if (e == std::string::npos) e = spec.form.size();
            if (e > s) tokens.push_back(spec.form.substr(s, e - s));
            s = e;
        }
    }
    std::map<std::string, Motif> motifs;
    std::map<char, int> anchors;
    std::map<std::string, int> heard;
    Line line;
    const int span = spec.motifBars * g.bar();
    // Leads stay at or below G-6, where a synthesised tone still sounds full rather than shrill.
    const int high = std::max(std::min(spec.high, 79), spec.low + 12);
    int previous = (spec.low + high) / 2;
    int resolveTo = -1;
    // Note volumes follow the metre (downbeats strongest, off-beats lightest) and the phrase's
    // arc, with a little play: a performer's touch, never the same twice.
    const int touch = spec.volume == NoVolume ? 46 : spec.volume;
    // Accent by position: in a 16-row bar with 4 rows per beat, row 0 gets 1.0, row 8 gets 0.9,
    // row 4 gets 0.78, row 2 gets 0.6 and odd rows get 0.5. The phrase factor runs from 0.88 up to
    // 1.0 at place 0.6; touch 46 on a downbeat there, before the random play, gives 50.
    auto performedVolume = [&](int row, double place, Rng& r) {
        const int inBar = row % g.bar();
        double accent = inBar == 0                                                     ? 1.0
                        : inBar % (g.bar() / 2) == 0                                   ? 0.9
                        : inBar % g.rowsPerBeat == 0                                   ? 0.78
                        : inBar % (g.rowsPerBeat / 2 > 0 ? g.rowsPerBeat / 2 : 1) == 0 ? 0.6
                                                                                       : 0.5;
        accent *= 0.88 + 0.12 * (1.0 - std::abs(place - 0.6) / 0.6);
        accent *= 1.0 + 0.1 * r.bipolar();
        return std::clamp(static_cast<int>(touch * accent * 1.08 + 0.5), 6, 64);
    };
    // Strong positions are every half bar in even metres, every bar in odd ones.
    const int strongEvery = g.beatsPerBar % 2 == 0 ? g.bar() / 2 : g.bar();
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        const bool cadence = std::islower(static_cast<unsigned char>(token[0])) != 0;
        if (!motifs.count(token)) {
            const std::string base(1, letter);
            if (token.size() > 1 && motifs.count(base)) {
                Motif varied = motifs[base];
                // Same rhythm, a new turn at the end.
                const auto n = varied.steps.size();
                // Redraws the last two steps, or every step after the first when the motif has two
                // notes or fewer.
                for (std::size_t k = n > 2 ? n - 2 : 1; k < n; ++k)
                    varied.steps[k] = stepFrom(rng, varied.steps[k - 1], spec.leapChance,
                                               spec.repeatChance, spec.wideLeaps);
                motifs[token] = varied;
            } else {
                motifs[token] = makeMotif(g, spec.motifBars, spec, rng, cadence);
            }
        }
        const int start = static_cast<int>(t) * span;
        // Tokens that would start past the harmony's end are dropped.
        if (start >= h.rows) break;
        // The phrase climbs toward its peak two thirds of the way through the form, then falls.
        const double place = static_cast<double>(t) / static_cast<double>(tokens.size());
        const int lean = place < 0.6 ? 1 : -1;
        // Each new motif starts where the phrase's plan has it: low at the start, at the top
        // of the range at the peak (two thirds through), halfway down at the end, so a tune
        // covers its whole range; it moves there from the note before by a fifth at most.
        int anchor;
        if (anchors.count(letter)) {
            anchor = anchors[letter];
        } else {
            // With low 60 and high 79, place 0 gives 60 + 19 × 0.3, rounded to 66 and then snapped
            // into the key.
            const double rise = place < 0.6 ? 0.3 + 0.55 * place / 0.6 : 0.85 - 0.8 * (place - 0.6);
            const int target =
                key.snap(spec.low + static_cast<int>((high - spec.low) * rise + 0.5));
            anchor = target;
            // From the note before, the line goes there by a leap of at most a fifth.
            if (t > 0) {
                anchor = key.snap(previous);
                for (int k = 0; k < 4 && anchor != target; ++k)
                    anchor = key.move(anchor, target > anchor ? 1 : -1);
            }
            // Stored per letter, so each later token with the same letter starts from this anchor.
            anchors[letter] = anchor;
        }
        // A motif heard again comes back developed: a sequence (the motif moved along the
        // scale, up while the phrase climbs, down after its peak), or ornamented, fragmented
        // or augmented.
        Motif m = motifs[token];
        // Only a repeat of a non-cadence token is developed, and the count goes up whether or not
        // it is.
        if (heard[token]++ > 0 && !cadence && rng.chance(spec.develop)) {
            const int kind = rng.below(4);
            if (kind == 0)
                anchor = key.move(anchor, lean > 0 ? 1 + rng.below(2) : -1);
            else
                m = developed(m, kind, rng);
        }
        for (std::size_t k = 0; k < m.onsets.size(); ++k) {
            const int row = start + m.onsets[k];
            if (row >= h.rows) break;
            const Chord& c = h.at(row);
            int step = k == 0 ? 0 : m.steps[k];
            // A step against the phrase's direction now and then turns with it.
            if (std::abs(step) == 1 && step != lean && rng.chance(0.2)) step = lean;
            // The first note sits on the anchor; each later note moves its step from the note
            // before.
            int p = k == 0 ? anchor : key.move(previous, step);
            // Leaps of an arpeggiating style land on the chord.
            if (std::abs(step) >= 2 && spec.chordLeaps > 0 && rng.chance(spec.chordLeaps))
                p = c.nearest(p, step > 0 ? 1 : -1);
            if (resolveTo >= 0 && k > 0) p = resolveTo; // a suspension falls to its chord tone
            // At the edges of the range the line turns back rather than jumping an octave.
            if (p > high) p = key.move(previous, -std::max(1, std::abs(step)));
            if (p < spec.low) p = key.move(previous, std::max(1, std::abs(step)));
            // A note is strong when it falls on a strong position or lasts two beats or more.
            const bool strong = row % strongEvery == 0 || m.lengths[k] >= g.rowsPerBeat * 2;
            bool leaning = false;
            // Strong notes and motif starts settle on the nearest chord tone unless a suspension
            // is resolving. An appoggiatura is allowed only inside the motif, with neither its
            // first nor its last note, when the step above is not a chord tone and fits the range.
            if ((strong || k == 0) && resolveTo < 0) {
                const int tone = c.nearest(p, step >= 0 ? 1 : -1);
                // About a quarter of the strong beats lean on the step above a chord tone
                // (an appoggiatura or a held-over suspension) and resolve down by step.
                const int above = key.move(tone, 1);
                if (k > 0 && k + 1 < m.onsets.size() && !c.has(above) && above <= high &&
                    rng.chance(0.28)) {
                    p = above;
                    leaning = true;
                } else {
                    p = tone;
                }
            }
            // A leaning note makes the next note fall one scale step.
            resolveTo = leaning ? key.move(p, -1) : -1;
            // A fourth note on the same pitch is moved a step in the phrase's direction.
            if (k >= 3 && p == previous && line.size() >= 3 &&
                line[line.size() - 2].pitch == previous && line[line.size() - 3].pitch == previous)
                p = key.move(p, lean);
            // Notes still out of range move two scale steps at a time back inside, and a note in
            // neither the key nor the chord is snapped into the key.
            while (p > high)
                p = key.move(p, -2);
            while (p < spec.low)
                p = key.move(p, 2);
            if (!key.has(p) && !c.has(p)) p = key.snap(p);
            if (k == 0 && !anchors.count(letter)) anchors[letter] = p;
            line.push_back({row, m.lengths[k], p, performedVolume(row, place, rng)});
            previous = p;
        }
    }
    // Chromatic colour: a weak note leading by a whole step into a note on the beat is sung a
    // semitone from it, from outside the key; a weak note between two equal notes becomes
    // their lower chromatic neighbour.
    for (std::size_t k = 1; spec.chromatic > 0 && k + 1 < line.size(); ++k) {
        Note& n = line[k];
        const Note& next = line[k + 1];
        // Only an off-beat note of at most a beat, followed within a beat by a note on the beat,
        // is changed: 62 before 64 gives the candidate 63, used only when 63 is outside the key
        // and within range.
        if (n.row % g.rowsPerBeat == 0 || n.length > g.rowsPerBeat) continue;
        if (next.row % g.rowsPerBeat != 0 || next.row - n.row > g.rowsPerBeat) continue;
        const int d = next.pitch - n.pitch;
        int candidate = -1;
        if (std::abs(d) == 2)
            candidate = next.pitch - (d > 0 ? 1 : -1);
        else if (line[k - 1].pitch == next.pitch && d != 0 && std::abs(d) <= 2)
            candidate = next.pitch - 1;
        if (candidate < spec.low || candidate > high || key.has(candidate)) continue;
        if (rng.chance(spec.chromatic)) n.pitch = candidate;
    }
    // Octave pops: a weak, short repeated note leaps an octave (and the line comes back).
    for (std::size_t k = 1; spec.octavePops > 0 && k < line.size(); ++k) {
        Note& n = line[k];
        if (n.row % g.rowsPerBeat == 0 || n.length > g.rowsPerBeat) continue;
        if (n.pitch != line[k - 1].pitch) continue;
        // The pop goes up an octave when that fits under `high`, else down, and is dropped if that
        // falls below `low`.
        const int up = n.pitch + 12 <= high ? n.pitch + 12 : n.pitch - 12;
        if (up < spec.low) continue;
        if (rng.chance(spec.octavePops)) n.pitch = up;
    }
    // The performance: long notes get a vibrato that starts late, some leaps are sung with a
    // glide from the note before, and notes before a rest fade out.
    for (std::size_t k = 0; spec.sung && k < line.size(); ++k) {
        Note& n = line[k];
        const int next = k + 1 < line.size() ? line[k + 1].row : h.rows;
        // Long notes get vibrato starting a third of the way in, at least 2 rows; notes of one to
        // two beats get it 60% of the time.
        if (n.length >= 2 * g.rowsPerBeat || (n.length >= g.rowsPerBeat && rng.chance(0.6)))
            n.vibratoAt = std::max(2, n.length / 3);
        if (k > 0) {
            const Note& before = line[k - 1];
            // A slide needs a leap of 5 semitones or more and a previous note that lasts up to
            // this one.
            if (std::abs(n.pitch - before.pitch) >= 5 && before.row + before.length >= n.row &&
                rng.chance(0.35))
                n.slideIn = true;
        }
        // A note fades when silence follows it and it lasts at least a beat.
        n.fade = n.row + n.length < next && n.length >= g.rowsPerBeat;
    }
    if (spec.endOnRoot && !line.empty()) {
        Note& last = line.back();
        const Chord& c = h.at(last.row);
        int p = last.pitch;
        // Searches outward, at each distance below before above, for the chord root within range:
        // 67 over C goes to 72 when 72 ≤ high, else to 60 when 60 ≥ low. With no such root in
        // reach the pitch stays as it was.
        for (int d = 0; d < 12; ++d) {
            if (pc(p - d) == pc(c.root) && p - d >= spec.low) {
                p -= d;
                break;
            }
            if (pc(p + d) == pc(c.root) && p + d <= high) {
                p += d;
                break;
            }
        }
        last.pitch = p;
        // The last note is held until half a beat before the end, if that is longer than its own
        // length.
        last.length = std::max(last.length, h.rows - last.row - g.rowsPerBeat / 2);
    }
    return line;
}

// Keeps the notes starting in [from, to), moved so `from` becomes row 0 and cut off at `to`.
Line slice(const Line& line, int from, int to) {
    Line out;
    for (const Note& n : line) {
        if (n.row < from || n.row >= to) continue;
        Note m = n;
        m.row -= from;
        m.length = std::min(m.length, to - n.row);
        out.push_back(m);
    }
    return out;
}

// The line's notes before `from`, then the answer's notes from `from` on, on the same row timeline
// and without shifting.
Line answered(const Line& line, const Line& answer, int from) {
    Line out = slice(line, 0, from);
    for (const Note& n : answer)
        if (n.row >= from) out.push_back(n);
    return out;
}

// Takes the notes in [from, to), restarted at row 0, and stretches their rows and lengths by
// factor.
Line augmented(const Line& line, int from, int to, int factor) {
    Line out;
    for (const Note& n : slice(line, from, to)) {
        Note m = n;
        m.row *= factor;
        m.length *= factor;
        // A vibrato or a fade placed in the note keeps its place within it.
        if (m.vibratoAt > 0) m.vibratoAt *= factor;
        out.push_back(m);
    }
    return out;
}

// Notes of at least minRows rows off the chord move to the nearest chord tone, taking the lower
// one on a tie; shorter notes are kept as passing notes.
Line fitToChords(Line line, const Harmony& h, int minRows) {
    for (Note& n : line) {
        if (n.length < minRows || n.row >= h.rows) continue;
        const Chord& c = h.at(n.row);
        if (!c.has(n.pitch)) n.pitch = c.nearest(n.pitch, -1);
    }
    return line;
}

Line transpose(Line line, int semitones) {
    for (Note& n : line)
        n.pitch += semitones;
    return line;
}

// Builds a parallel line `steps` steps away in each chord's scale; chord tones and notes of 4 rows
// or more settle on the nearest chord tone, and a result that lands back on the original pitch
// moves one more step.
Line harmonise(const Line& line, const Harmony& h, const Scale& key, int steps) {
    Line out = line;
    for (Note& n : out) {
        const Chord& c = h.at(n.row);
        int p = chordScale(key, c).move(n.pitch, steps);
        if (c.has(n.pitch) || n.length >= 4) p = c.nearest(p, steps < 0 ? -1 : 1);
        if (p == n.pitch) p = chordScale(key, c).move(p, steps < 0 ? -1 : 1);
        n.pitch = p;
    }
    return out;
}

} // namespace songgen
