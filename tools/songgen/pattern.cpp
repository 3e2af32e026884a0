/*
 * Writes notes, key-offs, effects and volume bytes into an XM pattern through Writer, whose writes
 * refuse a cell already taken, so the voice written first keeps it. place then lays a line of
 * notes on a channel with its vibrato, glide, fade and release, and echo copies one channel onto
 * another some rows later. place expects a line sorted by row, since each note is bounded by the
 * next one's row.
 */
#include "pattern.h"

#include <algorithm>

namespace songgen {

bool Writer::note(int row, int channel, int pitch, int instrument, int vol) {
    if (!inside(row)) return false;
    xmw::Cell& c = at(row, channel);
    if (c.note != 0) return false;
    // Stored as pitch + 1 because 0 marks an empty cell: pitch 48 is stored as 49.
    if (pitch < 0 || pitch > 95) return false;
    c.note = static_cast<std::uint8_t>(pitch + 1);
    c.instrument = static_cast<std::uint8_t>(instrument);
    if (vol != NoVolume) c.volume = vc::set(vol);
    return true;
}

bool Writer::keyOff(int row, int channel) {
    if (!inside(row)) return false;
    xmw::Cell& c = at(row, channel);
    if (c.note != 0) return false;
    c.note = xmw::KeyOff;
    return true;
}

bool Writer::effect(int row, int channel, std::uint8_t type, std::uint8_t param) {
    if (!inside(row)) return false;
    xmw::Cell& c = at(row, channel);
    // Rewriting the same effect and parameter succeeds, so repeated writes agree rather than fail.
    if ((c.effect != 0 || c.param != 0) && (c.effect != type || c.param != param)) return false;
    c.effect = type;
    c.param = param;
    return true;
}

bool Writer::volume(int row, int channel, std::uint8_t column) {
    if (!inside(row)) return false;
    xmw::Cell& c = at(row, channel);
    if (c.volume != 0 && c.volume != column) return false;
    c.volume = column;
    return true;
}

void place(Writer& w, int channel, int instrument, const Line& line, Release release, int cutTick) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        const Note& n = line[k];
        if (!w.inside(n.row)) continue;
        w.note(n.row, channel, n.pitch, instrument, n.volume);
        const int end = n.row + n.length;
        // The next note's row, or the pattern end, bounds this note's vibrato and release.
        const int next = k + 1 < line.size() ? line[k + 1].row : w.rows();
        if (n.slideIn) w.effect(n.row, channel, fx::TonePorta, 0x20);
        if (n.vibratoAt > 0) {
            for (int r = n.row + n.vibratoAt; r < std::min(end, next) && w.inside(r); ++r)
                if (!w.effect(r, channel, fx::Vibrato, 0x53)) break;
        }
        if (n.fade && end < next) {
            // Fades the last third of the note, at least one row, never its first: row 0 with
            // length 9 fades rows 6 to 8.
            for (int r = std::max(n.row + 1, end - std::max(1, n.length / 3)); r < end; ++r)
                w.volume(r, channel, vc::slideDown(1));
        }
        // When the next note starts at or before this one's end, it needs no release.
        if (end >= next || release == Release::Ring) continue;
        if (release == Release::KeyOff) {
            if (end < w.rows()) w.keyOff(end, channel);
        } else {
            w.extended(end - 1, channel, fx::NoteCut, cutTick);
        }
    }
}

void echo(Writer& w, int from, int to, int delay, double gain, int defaultVolume) {
    // Walking backwards keeps a copied note from being echoed again when from equals to.
    for (int row = w.rows() - 1 - delay; row >= 0; --row) {
        const xmw::Cell src = w.at(row, from);
        if (src.note == 0) continue;
        const int target = row + delay;
        xmw::Cell& dst = w.at(target, to);
        if (dst.note != 0) continue;
        dst.note = src.note;
        dst.instrument = src.instrument;
        if (src.note != xmw::KeyOff) {
            const int v =
                src.volume >= 0x10 && src.volume <= 0x50 ? src.volume - 0x10 : defaultVolume;
            dst.volume = vc::set(std::max(1, static_cast<int>(v * gain + 0.5)));
        }
    }
}

} // namespace songgen
