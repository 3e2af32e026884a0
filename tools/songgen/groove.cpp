/*
 * Writes drum parts into a Writer from per-style step patterns. groove picks a style's bar for the
 * clamped energy and writes the voices through drumBars, placing the fill in the last bar. vary
 * runs last, so it works on the notes already written: it reshapes hat accents and adds ghost
 * snares and pickup kicks by the bar's place in its four-bar phrase. crash writes a single hit,
 * replacing the cell's content.
 */
#include "groove.h"

#include <algorithm>

namespace songgen {

namespace {

// One bar's step strings, one per voice. Each character is a step, and an empty string makes
// voice() write nothing.
struct Bar {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* open;
    const char* perc;
};

// Patterns per energy level 0, 1, 2: 16 steps (12 for Shuffle, 6 for Waltz) per bar.
Bar barOf(Groove style, int energy) {
    // Energy selects a variant only where a style has one. For example, Backbeat at energy 2 has
    // hats on every sixteenth and percussion on steps 10 and 15.
    switch (style) {
    case Groove::FourFloor:
        return {"9...9...9...9...", "....8.......8...",
                energy == 0   ? "................"
                : energy == 1 ? "..6...6...6...6."
                              : "3.6.3.6.3.6.3.6.",
                energy == 2 ? "..6...6...6...6." : "", energy == 2 ? "......3.......3." : ""};
    case Groove::Backbeat:
        return {"9.......9.6.....", "....9.......9...",
                energy == 0   ? "5...5...5...5..."
                : energy == 1 ? "6.4.6.4.6.4.6.4."
                              : "6363636363636363",
                "", energy == 2 ? "..........2....2" : ""};
    case Groove::HalfTime:
        return {"9......7..9.....", "........9.......",
                energy == 0 ? "5...5...5...5..." : "5.3.5.3.5.3.5.35", "", ""};
    case Groove::Breakbeat:
        return {"9.....7...9.....", "....9..2.2..9..3",
                energy == 0 ? "5...5...5...5..." : "6.4.6.4.6.4.6.44", "", ""};
    case Groove::DrumAndBass:
        return {"9.........9.....", "....9.......9...",
                energy == 0 ? "5.......5......." : "6.3.6.3.6.3.6.3.", "",
                energy == 2 ? ".......2.2....2." : ""};
    case Groove::Shuffle:
        return {"9.....7.....", "...9.....9..", energy == 0 ? "6.....6....." : "6.36.36.36.3", "",
                ""};
    case Groove::TripHop:
        return {"9.......7.9.....", "........9.......", "4...4...4...4...", "",
                energy ? "......2.......2." : ""};
    // Bossa's snare string is empty, so no snare is written; its figure is on the percussion
    // voice.
    case Groove::Bossa: return {"8.....8.8.....8.", "", "4.3.4.3.4.3.4.3.", "", "7..7..7...7..7.."};
    case Groove::Waltz: return {"9.....", "......", "..5.5.", "", ""};
    case Groove::Disco:
        return {"9...9...9...9...", "....9.......9...", "4444444444444444", "..7...7...7...7.", ""};
    case Groove::SixEight:
        return {energy == 2 ? "9..6.." : "9.....", "", energy == 0 ? "...5.." : "...6.3", "", ""};
    case Groove::Electro:
        return {"9.....9.....9...", "....9.......9...",
                energy == 0 ? "4...4...4...4..." : "5.3.5.3.5.3.5.3.", "",
                energy == 2 ? "...3......3....." : ""};
    }
    // Reached only when style holds a value outside the enumeration; every voice is then silent.
    return {"", "", "", "", ""};
}

void voice(Writer& w, const Grid& g, int channel, const Hit& hit, const char* pattern, int first,
           int bars) {
    // Skips absent channels, hits with instrument 0, and null or empty patterns.
    if (channel < 0 || hit.instrument == 0 || !pattern || !*pattern) return;
    drumBars(w, channel, g, first, bars, hit, pattern);
}

// A drummer does not play the same bar twice: over each four-bar phrase the hat accents move,
// ghost snares (a tick late) fall in the second and fourth bars at places that change from
// phrase to phrase, and a pickup kick leads into the next phrase.
void vary(Writer& w, const Grid& g, const Kit& kit, Groove style, int first, int energy, int bars,
          int phraseBar) {
    const int bar = g.bar();
    // An eighth note in rows, at least one; with 4 rows per beat it is 2.
    const int eighth = std::max(1, g.rowsPerBeat / 2);
    for (int b = first; b < first + bars; ++b) {
        // phraseBar offsets the count. Bar 0 of a pattern given phraseBar 2 is the third bar of
        // its phrase.
        const int inPhrase = (b + phraseBar) % 4;
        const int phrase = (b + phraseBar) / 4;
        const int start = b * bar;
        // Hat accents: on the beats, on the off-beats, or on the last beat's "and".
        if (kit.hatChannel >= 0 && kit.hat.instrument) {
            for (int r = start; r < start + bar && w.inside(r); ++r) {
                xmw::Cell& c = w.at(r, kit.hatChannel);
                // Only cells holding this hat's instrument and a set-volume value are reshaped.
                if (c.instrument != kit.hat.instrument || c.volume < 0x10 || c.volume > 0x50)
                    continue;
                const int inBar = r - start;
                const bool onBeat = inBar % g.rowsPerBeat == 0;
                bool accent = false;
                // The first bar of a phrase accents the beats, the second the off-beat eighths,
                // the third every other beat, and the fourth the off-beat rows of its last beat.
                switch (inPhrase) {
                case 0: accent = onBeat; break;
                case 1: accent = !onBeat && inBar % eighth == 0; break;
                case 2: accent = onBeat && inBar % (2 * g.rowsPerBeat) == 0; break;
                default: accent = inBar >= bar - g.rowsPerBeat && !onBeat; break;
                }
                const int v = c.volume - 0x10;
                // Accents rise by a quarter plus 2 and other hits drop by a fifth, kept within
                // 2..64. Volume 40 becomes 52 or 32.
                c.volume = vc::set(std::clamp(accent ? v * 5 / 4 + 2 : v * 4 / 5, 2, 64));
            }
        }
        // Ghost snares in the second and fourth bar of a phrase, a tick late.
        if (energy > 0 && kit.snareChannel >= 0 && kit.snare.instrument && inPhrase % 2 == 1) {
            // Positions are in sixteenths of the bar, scaled to rows by bar/16. The phrase number
            // picks the pair, so the places move from phrase to phrase.
            static constexpr int places[3][2] = {{7, 14}, {3, 10}, {9, 15}};
            // The second bar of a phrase gets one ghost and the fourth gets two; the later ghost
            // is louder, 13 against 10.
            for (int k = 0; k < (inPhrase == 3 ? 2 : 1); ++k) {
                const int r = start + places[(phrase + inPhrase / 2) % 3][k] * bar / 16;
                // Cells that already hold a note or an effect are left alone.
                if (!w.inside(r) || w.hasNote(r, kit.snareChannel) ||
                    w.hasEffect(r, kit.snareChannel))
                    continue;
                w.note(r, kit.snareChannel, kit.snare.pitch, kit.snare.instrument, 10 + 3 * k);
                // The note delay goes in the same cell as the ghost, which is why cells with an
                // effect were skipped above.
                w.extended(r, kit.snareChannel, fx::NoteDelay, 1);
            }
        }
        // A pickup kick on the last eighth of a phrase, where the groove leaves room.
        if (inPhrase == 3 && style != Groove::FourFloor && style != Groove::Disco &&
            kit.kickChannel >= 0 && kit.kick.instrument) {
            // The last eighth of the phrase's fourth bar.
            const int r = start + bar - eighth;
            if (w.inside(r) && !w.hasNote(r, kit.kickChannel))
                w.note(r, kit.kickChannel, kit.kick.pitch, kit.kick.instrument, 40);
        }
    }
}

} // namespace

void groove(Writer& w, const Grid& g, const Kit& kit, Groove style, int first, int bars, int energy,
            Fill fill, int phraseBar) {
    const Bar b = barOf(style, std::clamp(energy, 0, 2));
    // With any fill, the plain parts cover one bar fewer.
    const int plain = fill == Fill::None ? bars : bars - 1;
    const int last = first + bars - 1;
    // The first row of the last bar; every fill is placed relative to it.
    const int lastRow = last * g.bar();
    // Fills take over the second half of the last bar.
    const int half = g.bar() / 2;
    voice(w, g, kit.kickChannel, kit.kick, b.kick, first, bars);
    auto fillRows = [&](int from, int to, int step, int v0, int v1, const Hit& hit, int channel) {
        if (channel >= 0 && hit.instrument) roll(w, channel, hit, from, to, step, v0, v1);
    };
    // A sixteenth in rows, at least one. Rolls and toms step every two sixteenths, while a build
    // steps every sixteenth.
    const int step = std::max(1, g.rowsPerBeat / 4);
    switch (fill) {
    case Fill::None: break;
    case Fill::SnareRoll:
        // A snare roll over the last half bar, with 26 and 58 passed as roll's volume bounds.
        fillRows(lastRow + half, lastRow + g.bar(), step * 2, 26, 58, kit.snare, kit.snareChannel);
        break;
    case Fill::Toms:
        // Toms split the last half bar: the high tom takes its first half and the low tom the
        // rest. Both play on the snare channel.
        fillRows(lastRow + half, lastRow + half + half / 2, step * 2, 50, 56, kit.tomHigh,
                 kit.snareChannel);
        fillRows(lastRow + half + half / 2, lastRow + g.bar(), step * 2, 56, 62, kit.tomLow,
                 kit.snareChannel);
        break;
    case Fill::Build:
        // A build runs over the whole last bar.
        fillRows(lastRow, lastRow + g.bar(), step, 12, 60, kit.snare, kit.snareChannel);
        break;
    case Fill::Stop:
        if (kit.snareChannel >= 0)
            w.note(lastRow + g.bar() - step * 2, kit.snareChannel, kit.snare.pitch,
                   kit.snare.instrument, 60);
        break;
    }
    // SnareRoll, Toms and Build drop the plain snare from the last bar; None and Stop keep it.
    voice(w, g, kit.snareChannel, kit.snare, b.snare, first,
          fill == Fill::None || fill == Fill::Stop ? bars : plain);
    // For those fills, the last bar is given only the first half of the snare string's steps.
    if (fill != Fill::None && fill != Fill::Stop && kit.snareChannel >= 0)
        drumBars(w, kit.snareChannel, g, last, 1, kit.snare,
                 std::string(b.snare).substr(0, std::string(b.snare).size() / 2));
    // Under Stop the closed hats leave the last bar.
    voice(w, g, kit.hatChannel, kit.hat, b.hat, first, fill == Fill::Stop ? plain : bars);
    // Open hats always stop before the last bar when there is a fill, Stop included.
    voice(w, g, kit.hatChannel, kit.open, b.open, first, plain);
    voice(w, g, kit.percChannel, kit.perc, b.perc, first, bars);
    // Variations skip the last bar when there is a fill.
    vary(w, g, kit, style, first, energy, fill == Fill::None ? bars : plain, phraseBar);
}

void crash(Writer& w, const Kit& kit, int row, int volume) {
    // The instrument and the channel fall back independently: the open hat when there is no crash
    // instrument, and the hat channel when there is no crash channel.
    const Hit& h = kit.crash.instrument ? kit.crash : kit.open;
    const int channel = kit.crashChannel >= 0 ? kit.crashChannel : kit.hatChannel;
    if (channel >= 0 && h.instrument) {
        // The whole cell is cleared first, so any earlier volume or effect on it is gone.
        if (w.hasNote(row, channel)) w.at(row, channel) = xmw::Cell{};
        w.note(row, channel, h.pitch, h.instrument, volume);
    }
}

} // namespace songgen
