#include "composer/band.h"

#include "composer/comping.h"
#include "composer/lead_shaping.h"

#include <algorithm>

namespace songgen {

namespace {

// The bass an octave up, quietly, from the verses up: a march's tuba and its baritone.
void bassOctave(Writer& w, const BandCue& cue, const BandDesk& desk) {
    if (cue.energy < 2 || cue.bassChannel < 0) return;
    const int channel = desk.channels[0];
    for (int r = 0; r < w.rows(); ++r) {
        // A bass cut short is cut short an octave up too.
        const xmw::Cell& cell = w.at(r, cue.bassChannel);
        if (cell.effect == fx::Extended && (cell.param & 0xF0) == fx::NoteCut &&
            !w.hasEffect(r, channel))
            w.extended(r, channel, fx::NoteCut, cell.param & 0x0F);
        if (!w.hasNote(r, cue.bassChannel)) continue;
        const xmw::Cell& from = w.at(r, cue.bassChannel);
        if (from.note == xmw::KeyOff) {
            w.at(r, channel).note = xmw::KeyOff;
            continue;
        }
        const int volume = from.volume >= 0x10 && from.volume <= 0x50 ? from.volume - 0x10 : 44;
        w.note(r, channel, from.note - 1 + 12, desk.instrument ? desk.instrument : from.instrument,
               std::max(1, volume * 2 / 5));
    }
}

// The chords answered a few rows later from the other side of the field.
void chordEcho(Writer& w, const BandCue& cue, const BandDesk& desk) {
    if (cue.chordChannel < 0) return;
    echo(w, cue.chordChannel, desk.channels[0], std::max(1, cue.g.rowsPerBeat * 3 / 8), 0.5, 26);
    panEcho(w, desk.channels[0], desk.panning);
}

// The brass section: afterbeats in the verses, fanfares (a dotted call, repeated notes, a held
// arrival) in the choruses, a rising call into a louder section; silent in quiet sections.
void fanfare(Writer& w, const BandCue& cue, BandDesk& desk, Rng& rng) {
    const Grid& g = cue.g;
    // Under the tune, brass-high: a fanfare's triads sit below the lead.
    ChordPart part = chordPart(desk.channels, desk.instrument, cue.low - 3, cue.high - 2,
                               cue.energy >= 3 ? 26 : 20);
    std::vector<std::string> figures;
    if (cue.energy >= 3) {
        figures = {"9..7.8..9.......", "9.......8.7.8...", "9..7..8.9...7...", "9.7.7.9.....8..."};
    } else if (cue.energy == 2) {
        // Oom-pah: the horns on the afterbeats.
        figures = {"....6.......6...", "....6...6...6...", "....6.......6.5."};
    } else {
        return;
    }
    desk.voicing = comping(w, cue.h, g, part, figures, rng, desk.voicing);
    if (cue.intoPeak && cue.lastPart && cue.energy < 3) {
        // The last bar calls the band in: repeated chords on the third beat and a held one.
        const int from = w.rows() - g.bar();
        for (const int c : desk.channels)
            for (int r = from; r < w.rows(); ++r)
                w.at(r, c) = xmw::Cell{};
        std::vector<std::pair<int, int>> onsets;
        const int step = std::max(1, g.rowsPerBeat / 2);
        for (int r = from + 2 * g.rowsPerBeat; r < w.rows(); r += step)
            onsets.push_back({r, r + step >= w.rows() ? 30 : 22});
        const std::vector<Line> lines = voicedOnsets(cue.h, part, onsets, desk.voicing, false);
        for (std::size_t k = 0; k < lines.size() && k < desk.channels.size(); ++k)
            place(w, desk.channels[k], desk.instrument, lines[k], Release::KeyOff);
    }
}

// A zap: a high note diving down with portamento.
void zap(Writer& w, int channel, int instrument, int row, int pitch, int volume) {
    if (row < 0 || row >= w.rows()) return;
    w.note(row, channel, pitch, instrument, volume);
    for (int r = row + 1; r < std::min(w.rows(), row + 4); ++r) {
        w.effect(r, channel, fx::PortaDown, 0x30);
        w.volume(r, channel, vc::slideDown(6));
    }
    if (row + 4 < w.rows() && !w.hasNote(row + 4, channel))
        w.at(row + 4, channel).note = xmw::KeyOff;
}

// Zaps that dive into a louder section, and now and then at the end of a chorus pattern.
void dives(Writer& w, const BandCue& cue, const BandDesk& desk) {
    const Grid& g = cue.g;
    const int channel = desk.channels[0];
    const int end = w.rows();
    if (cue.intoPeak && cue.lastPart) {
        // The later one first: the earlier one's key-off gives way to it.
        zap(w, channel, desk.instrument, end - g.rowsPerBeat / 2, 86, 34);
        zap(w, channel, desk.instrument, end - g.rowsPerBeat, 84, 30);
    } else if (cue.energy >= 3 && cue.part % 2 == 1) {
        zap(w, channel, desk.instrument, end - g.rowsPerBeat / 2, 84, 26);
    } else if (cue.energy <= 1 && cue.part % 2 == 1) {
        zap(w, channel, desk.instrument, end - g.bar() + g.rowsPerBeat * 3, 81, 22);
    }
}

} // namespace

int seatsOf(Desk desk) {
    switch (desk) {
    case Desk::None: return 0;
    case Desk::BassOctave:
    case Desk::ChordEcho:
    case Desk::Dive: return 1;
    case Desk::Fanfare: return 3;
    }
    return 0;
}

void playBand(Writer& w, const BandCue& cue, std::vector<BandDesk>& desks, Rng& rng) {
    for (BandDesk& desk : desks) {
        switch (desk.desk) {
        case Desk::None: break;
        case Desk::BassOctave: bassOctave(w, cue, desk); break;
        case Desk::ChordEcho: chordEcho(w, cue, desk); break;
        case Desk::Fanfare: fanfare(w, cue, desk, rng); break;
        case Desk::Dive: dives(w, cue, desk); break;
        }
    }
}

} // namespace songgen
