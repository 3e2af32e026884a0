/*
 * Adds tracker effects to a lead channel after its notes are written. It reads the Line those
 * notes came from to find each note's row, length and the row of the note after it. singLongNotes
 * writes vibrato into empty rows, and fadeLongNotes rewrites the later part of that vibrato as
 * vibrato with a volume slide, so it must run after singLongNotes. glideLegato turns a close
 * step's start into a tone portamento, and panEcho puts a panning effect on each struck note of a
 * channel.
 */
#include "composer/lead_shaping.h"

#include <algorithm>
#include <cstdlib>

namespace songgen {

void singLongNotes(Writer& w, int channel, const Line& line, const Grid& g, int vibrato) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        const Note& n = line[k];
        // Notes shorter than a beat are skipped, and so are notes whose vibratoAt is above 0.
        if (n.length < g.rowsPerBeat || n.vibratoAt > 0) continue;
        // Effects stop at the first of three rows: the next note's row, the note's own end, or the
        // pattern's end. Example: a note at row 8 lasting 8 rows, with the next note at 14, gets
        // vibrato on rows 12 and 13.
        const int next = k + 1 < line.size() ? line[k + 1].row : w.rows();
        const int end = std::min({n.row + n.length, next, w.rows()});
        for (int r = n.row + n.length / 2; r < end; ++r)
            if (!w.hasNote(r, channel) && !w.hasEffect(r, channel))
                w.effect(r, channel, fx::Vibrato, static_cast<std::uint8_t>(vibrato));
    }
}

void fadeLongNotes(Writer& w, int channel, const Line& line, const Grid& g) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        const Note& n = line[k];
        if (n.length < 2 * g.rowsPerBeat) continue;
        const int next = k + 1 < line.size() ? line[k + 1].row : w.rows();
        const int end = std::min({n.row + n.length, next, w.rows()});
        // Only rows with no note and plain vibrato change, so everything else keeps its cell; the
        // parameter 0x01 slides the volume down by one.
        for (int r = n.row + n.length * 3 / 4; r < end; ++r) {
            xmw::Cell& c = w.at(r, channel);
            if (c.note == 0 && c.effect == fx::Vibrato) {
                c.effect = fx::VibratoSlide;
                c.param = 0x01;
            }
        }
    }
}

void glideLegato(Writer& w, int channel, const Line& line, int speed) {
    for (std::size_t k = 1; k < line.size(); ++k) {
        const Note& n = line[k];
        const Note& before = line[k - 1];
        // A glide needs four things: the note starts no later than the previous note's end,
        // differs from it by one to four semitones, lasts at least 6 rows, and has its following
        // row inside the pattern.
        if (before.row + before.length < n.row || std::abs(n.pitch - before.pitch) > 4 ||
            n.pitch == before.pitch || n.length < 6 || !w.inside(n.row + 1))
            continue;
        if (w.hasEffect(n.row, channel) || w.hasEffect(n.row + 1, channel) ||
            w.hasNote(n.row + 1, channel))
            continue;
        // Clearing the instrument and volume keeps the note from being struck again, so 3xx slides
        // the sounding pitch to it; the next row continues the slide while easing the volume down.
        xmw::Cell& c = w.at(n.row, channel);
        c.instrument = 0;
        c.volume = 0;
        w.effect(n.row, channel, fx::TonePorta, static_cast<std::uint8_t>(speed));
        w.effect(n.row + 1, channel, fx::TonePortaSlide, 0x01);
    }
}

void panEcho(Writer& w, int channel, int panning) {
    for (int r = 0; r < w.rows(); ++r)
        if (w.hasNote(r, channel) && w.at(r, channel).note != xmw::KeyOff)
            w.effect(r, channel, fx::Panning, static_cast<std::uint8_t>(panning));
}

} // namespace songgen
