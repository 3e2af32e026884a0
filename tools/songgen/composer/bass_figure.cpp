/*
 * Writes a bass line from a one-bar figure string repeated over every whole bar of the harmony:
 * each step that names a degree becomes a note at its share of the bar, and a last pass stretches
 * each note up to the next one.
 */
#include "composer/bass_figure.h"

namespace songgen {

Line figureBass(const Harmony& h, const Grid& g, const std::string& figure, int low) {
    Line line;
    const auto steps = static_cast<int>(figure.size());
    if (steps == 0) return line;
    for (int bar = 0; bar < h.rows / g.bar(); ++bar) {
        for (int i = 0; i < steps; ++i) {
            const char c = figure[static_cast<std::size_t>(i)];
            if (c != 'R' && c != '5' && c != 'N') continue;
            // Steps spread evenly by integer division: with a 16-row bar and a four-step figure,
            // step 3 lands on row 12.
            const int row = bar * g.bar() + i * g.bar() / steps;
            const int next = h.changeAtOrAfter(row + 1);
            // An anticipation reads the first change after this row; with none left in the pattern
            // it falls back to the current chord.
            const Chord& chord = c == 'N' && next < h.rows ? h.at(next) : h.at(row);
            const int root = chord.bassIn(low);
            // The fifth goes below when above would reach low + 12: low 31, root 36 gives 43, not
            // under 43, so 31.
            const int pitch = c == '5' ? (root + 7 >= low + 12 ? root - 5 : root + 7) : root;
            // Downbeats and the third beat lean in; the notes between stay lighter.
            const bool strong = (row % g.bar()) % (2 * g.rowsPerBeat) == 0;
            line.push_back({row, 1, pitch, strong ? 52 : 42});
        }
    }
    // Rests and '.' steps make no note, so the previous note holds through them; the last note
    // holds to the pattern's end.
    for (std::size_t k = 0; k < line.size(); ++k)
        line[k].length = (k + 1 < line.size() ? line[k + 1].row : h.rows) - line[k].row;
    return line;
}

} // namespace songgen
