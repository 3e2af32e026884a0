/*
 * Music-theory helpers: pitch-class arithmetic, scales as step lists above a root, chords parsed
 * from symbols, a row-indexed chord chart, and chord voicing. harmonyOf turns a bar string into
 * row-keyed chord changes, which Harmony::at and the other look-ups read back. voiceChord picks
 * concrete pitches by scoring every combination, using the previous voicing to keep voices close.
 * Pitches are integers with 12 to the octave, and pc folds any of them, negatives included, into
 * 0..11.
 */
#include "harmony.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace songgen {

int pc(int pitch) {
    // C++ % keeps the dividend's sign, so -1 % 12 is -1; adding 12 and reducing again gives 11.
    return ((pitch % 12) + 12) % 12;
}

int pitchClass(const std::string& name) {
    // Pitch classes of A through G, with C as 0.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad pitch name " + name);
    int p = base[name[0] - 'A'];
    // Each '#' raises by one and each 'b' lowers by one, and other characters are ignored. So "Cb"
    // folds to 11.
    for (std::size_t k = 1; k < name.size(); ++k) {
        if (name[k] == '#') ++p;
        if (name[k] == 'b') --p;
    }
    return pc(p);
}

bool Scale::has(int pitch) const {
    // Compares the interval above the root, so a pitch in any octave matches.
    const int d = pc(pitch - root);
    return std::find(steps.begin(), steps.end(), d) != steps.end();
}

int Scale::snap(int pitch, int direction) const {
    if (has(pitch)) return pitch;
    // Searches outward one semitone at a time, trying the preferred direction first. In C major,
    // snap(61, +1) gives 62 and snap(61, -1) gives 60.
    for (int d = 1; d < 12; ++d) {
        const int first = direction >= 0 ? pitch + d : pitch - d;
        const int second = direction >= 0 ? pitch - d : pitch + d;
        if (has(first)) return first;
        if (has(second)) return second;
    }
    return pitch;
}

// Moves by scale degrees after snapping onto the scale. In C major, move(64, 2) passes 65 and
// lands on 67.
int Scale::move(int pitch, int count) const {
    int p = snap(pitch);
    while (count > 0) {
        ++p;
        while (!has(p))
            ++p;
        --count;
    }
    while (count < 0) {
        --p;
        while (!has(p))
            --p;
        ++count;
    }
    return p;
}

Scale scaleOf(int root, Mode mode) {
    Scale s;
    s.root = root;
    switch (mode) {
    case Mode::Major: s.steps = {0, 2, 4, 5, 7, 9, 11}; break;
    case Mode::Minor: s.steps = {0, 2, 3, 5, 7, 8, 10}; break;
    case Mode::Dorian: s.steps = {0, 2, 3, 5, 7, 9, 10}; break;
    case Mode::Phrygian: s.steps = {0, 1, 3, 5, 7, 8, 10}; break;
    case Mode::Lydian: s.steps = {0, 2, 4, 6, 7, 9, 11}; break;
    case Mode::Mixolydian: s.steps = {0, 2, 4, 5, 7, 9, 10}; break;
    case Mode::HarmonicMinor: s.steps = {0, 2, 3, 5, 7, 8, 11}; break;
    case Mode::MajorPentatonic: s.steps = {0, 2, 4, 7, 9}; break;
    case Mode::MinorPentatonic: s.steps = {0, 3, 5, 7, 10}; break;
    case Mode::Blues: s.steps = {0, 3, 5, 6, 7, 10}; break;
    }
    return s;
}

// A slash bass also counts as a chord tone, so C/D matches D.
bool Chord::has(int pitch) const {
    const int d = pc(pitch - root);
    for (int i : intervals)
        if (pc(i) == d) return true;
    return pc(pitch) == bass;
}

std::vector<int> Chord::pitchClasses() const {
    std::vector<int> out;
    for (int i : intervals)
        out.push_back(pc(root + i));
    return out;
}

int Chord::nearest(int pitch, int direction) const {
    if (has(pitch)) return pitch;
    for (int d = 1; d < 12; ++d) {
        const int first = direction >= 0 ? pitch + d : pitch - d;
        const int second = direction >= 0 ? pitch - d : pitch + d;
        if (has(first)) return first;
        if (has(second)) return second;
    }
    return pitch;
}

// The lowest pitch at or above low with the bass's class. Bass 4 from low 36 gives 40.
int Chord::bassIn(int low) const {
    return low + pc(bass - low);
}

// k wraps over the chord's tones, so tone(3) of a triad is its root; k must not be negative.
int Chord::tone(int k) const {
    const auto n = static_cast<int>(intervals.size());
    return pc(root + intervals[static_cast<std::size_t>(k % n)]);
}

Chord parseChord(const std::string& symbol) {
    Chord c;
    c.symbol = symbol;
    // The root is the letter plus any run of '#' and 'b' after it. An empty symbol throws inside
    // pitchClass.
    std::size_t k = 1;
    while (k < symbol.size() && (symbol[k] == '#' || symbol[k] == 'b'))
        ++k;
    c.root = pitchClass(symbol.substr(0, k));
    std::string rest = symbol.substr(k);
    c.bass = c.root;
    const std::size_t slash = rest.find('/');
    // The text after '/' is parsed as a note name, so a bad bass throws.
    if (slash != std::string::npos) {
        c.bass = pitchClass(rest.substr(slash + 1));
        rest = rest.substr(0, slash);
    }
    // Qualities are matched exactly, so the table's order decides nothing, and an unknown quality
    // throws. "Am7/G" gives root 9, bass 7 and intervals 0 3 7 10.
    static const std::pair<const char*, std::vector<int>> qualities[] = {
        {"maj9", {0, 4, 7, 11, 14}},
        {"maj7", {0, 4, 7, 11}},
        {"m7b5", {0, 3, 6, 10}},
        {"madd9", {0, 3, 7, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"m7", {0, 3, 7, 10}},
        {"m6", {0, 3, 7, 9}},
        {"mmaj7", {0, 3, 7, 11}},
        {"m", {0, 3, 7}},
        {"dim7", {0, 3, 6, 9}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
        {"7sus4", {0, 5, 7, 10}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},
        {"69", {0, 4, 7, 9, 14}},
        {"6", {0, 4, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"7", {0, 4, 7, 10}},
        {"5", {0, 7}},
        {"", {0, 4, 7}},
    };
    for (const auto& [name, intervals] : qualities) {
        if (rest == name) {
            c.intervals = intervals;
            return c;
        }
    }
    throw std::invalid_argument("unknown chord " + symbol);
}

// Each key step a semitone from a chord tone, where the step itself is not a chord tone, is
// replaced by that tone; the last such tone wins. Then the chord tones are added, and the list is
// sorted and deduplicated. Over C in C major, F and B become E and C, leaving 0 2 4 7 9.
Scale chordScale(const Scale& key, const Chord& chord) {
    Scale s;
    s.root = key.root;
    const std::vector<int> tones = chord.pitchClasses();
    for (int step : key.steps) {
        int d = step;
        const int p = pc(key.root + step);
        for (int t : tones) {
            if (pc(t - p) == 1 || pc(p - t) == 1) {
                if (std::find(tones.begin(), tones.end(), p) == tones.end()) d = pc(t - key.root);
            }
        }
        s.steps.push_back(d);
    }
    for (int t : tones)
        s.steps.push_back(pc(t - key.root));
    std::sort(s.steps.begin(), s.steps.end());
    s.steps.erase(std::unique(s.steps.begin(), s.steps.end()), s.steps.end());
    return s;
}

const Chord& Harmony::at(int row) const {
    // Rows before the first change get the first chord. changes must be non-empty and in row
    // order.
    const Chord* c = &changes.front().second;
    for (const auto& [start, chord] : changes) {
        if (start > row) break;
        c = &chord;
    }
    return *c;
}

int Harmony::changeAtOrAfter(int row) const {
    // Returns rows, the end of the chart, when no change comes at or after row.
    for (const auto& change : changes)
        if (change.first >= row) return change.first;
    return rows;
}

bool Harmony::changesAt(int row) const {
    for (const auto& change : changes)
        if (change.first == row) return true;
    return false;
}

Harmony harmonyOf(const std::string& bars, int rowsPerBar) {
    Harmony h;
    std::vector<std::string> tokens;
    std::size_t start = 0;
    // Splits on spaces, skipping runs of them; each token is one bar.
    while (start < bars.size()) {
        while (start < bars.size() && bars[start] == ' ')
            ++start;
        std::size_t end = bars.find(' ', start);
        if (end == std::string::npos) end = bars.size();
        if (end > start) tokens.push_back(bars.substr(start, end - start));
        start = end;
    }
    int row = 0;
    for (const std::string& token : tokens) {
        std::vector<std::string> parts;
        std::size_t s = 0;
        while (true) {
            const std::size_t comma = token.find(',', s);
            // A bar may hold comma-separated chords that share it evenly, and "-" keeps the
            // previous chord. At 16 rows per bar, "C,-,G,-" puts C at row 0 and G at row 8.
            parts.push_back(token.substr(s, comma == std::string::npos ? comma : comma - s));
            if (comma == std::string::npos) break;
            s = comma + 1;
        }
        // Integer division: three chords in 16 rows start at rows 0, 5 and 10.
        const int each = rowsPerBar / static_cast<int>(parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (parts[k] != "-")
                h.changes.push_back({row + static_cast<int>(k) * each, parseChord(parts[k])});
        }
        // Every bar advances rowsPerBar, even one holding only "-".
        row += rowsPerBar;
    }
    h.rows = row;
    return h;
}

std::vector<int> voiceChord(const Chord& chord, int low, int high, int voices,
                            const std::vector<int>& previous) {
    // Every pitch in low..high whose class is a chord tone, ascending. A slash bass outside the
    // intervals is not a candidate.
    std::vector<int> candidates;
    for (int p = low; p <= high; ++p)
        for (int i : chord.intervals)
            if (pc(chord.root + i) == pc(p)) candidates.push_back(p);
    const auto n = static_cast<int>(candidates.size());
    std::vector<int> best;
    double bestScore = 1e18;
    // Taken by position: the second interval, and the fourth when there are at least four.
    const int third = chord.intervals.size() > 1 ? pc(chord.root + chord.intervals[1]) : -1;
    const int seventh = chord.intervals.size() > 3 ? pc(chord.root + chord.intervals[3]) : -1;
    const int middle = (low + high) / 2;
    auto score = [&](const std::vector<int>& v) {
        double s = 0;
        std::vector<int> classes;
        for (int p : v)
            classes.push_back(pc(p));
        std::vector<int> sorted = classes;
        std::sort(sorted.begin(), sorted.end());
        const auto distinct = std::unique(sorted.begin(), sorted.end()) - sorted.begin();
        const auto wanted = std::min<long>(voices, static_cast<long>(chord.pitchClasses().size()));
        // Lower is better. Each missing distinct class, up to min(voices, chord size), costs 40; a
        // missing third costs 30 and a missing seventh 12.
        s += 40.0 * static_cast<double>(wanted - distinct);
        if (third >= 0 && std::find(classes.begin(), classes.end(), third) == classes.end())
            s += 30;
        if (seventh >= 0 && std::find(classes.begin(), classes.end(), seventh) == classes.end())
            s += 12;
        for (std::size_t k = 1; k < v.size(); ++k) {
            const int gap = v[k] - v[k - 1];
            // A gap under 3 semitones whose lower note is below 55 costs 15. A gap over 9 costs 3
            // per extra semitone, so an octave costs 9.
            if (gap < 3 && v[k - 1] < 55) s += 15; // muddy seconds low down
            if (gap > 9) s += 3.0 * (gap - 9);
        }
        // With a previous voicing of the same size, the cost is the total movement of each voice
        // in order. Otherwise it is the mean pitch's distance from the middle of the range, plus
        // half the span.
        if (previous.size() == v.size()) {
            for (std::size_t k = 0; k < v.size(); ++k)
                s += std::abs(v[k] - previous[k]);
        } else {
            double centre = 0;
            for (int p : v)
                centre += p;
            centre /= static_cast<double>(v.size());
            s += std::abs(centre - middle) + (v.back() - v.front()) * 0.5;
        }
        return s;
    };
    // Every ascending choice of `voices` candidates; the sets are tiny.
    std::vector<int> chosen;
    // The recursive lambda passes itself and visits every ascending choice of voices candidates, n
    // choose voices in all.
    auto search = [&](auto&& self, int from) -> void {
        if (static_cast<int>(chosen.size()) == voices) {
            const double s = score(chosen);
            // Only a strictly lower score replaces best, so ties keep the first choice found.
            if (s < bestScore) {
                bestScore = s;
                best = chosen;
            }
            return;
        }
        for (int k = from; k < n; ++k) {
            chosen.push_back(candidates[static_cast<std::size_t>(k)]);
            self(self, k + 1);
            chosen.pop_back();
        }
    };
    search(search, 0);
    // Throws when the range holds fewer candidates than voices.
    if (best.empty()) throw std::invalid_argument("cannot voice " + chord.symbol);
    return best;
}

// Takes count space-separated tokens starting at index first and joins them with single spaces.
// Tokens past the end are dropped, so an out-of-range first gives an empty string.
std::string barsOf(const std::string& chords, int first, int count) {
    std::vector<std::string> tokens;
    std::size_t p = 0;
    while (p < chords.size()) {
        std::size_t e = chords.find(' ', p);
        if (e == std::string::npos) e = chords.size();
        if (e > p) tokens.push_back(chords.substr(p, e - p));
        p = e + 1;
    }
    std::string out;
    for (int k = first; k < first + count && k < static_cast<int>(tokens.size()); ++k)
        out += (out.empty() ? "" : " ") + tokens[static_cast<std::size_t>(k)];
    return out;
}

} // namespace songgen
