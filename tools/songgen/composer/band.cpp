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

// The string section divided: the chords again an octave around them, quietly under the tune;
// tremolo (tremor) where the music is unsettled: developments, builds and the coda.
void divisi(Writer& w, const BandCue& cue, BandDesk& desk) {
    const int volume = cue.energy <= 1 ? 18 : cue.energy == 2 ? 24 : 30;
    ChordPart part = chordPart(desk.channels, desk.instrument, cue.low - 12, cue.high - 5, volume);
    desk.voicing = chords(w, cue.h, cue.g, part, desk.voicing);
    if (cue.kind != Kind::Bridge && cue.kind != Kind::Build && cue.kind != Kind::Outro) return;
    // Bowed tremolo: two ticks on, one off.
    for (const int c : desk.channels)
        for (int r = 0; r < w.rows(); ++r)
            if (!w.hasEffect(r, c)) w.effect(r, c, fx::Tremor, 0x10);
}

// Cellos: the bass line an octave up, two notes a bar, from the quiet sections up.
void cellos(Writer& w, const BandCue& cue, const BandDesk& desk, Rng& rng) {
    if (cue.energy < 1) return;
    place(w, desk.channels[0], desk.instrument,
          bassLine(cue.h, cue.g, BassStyle::Half, cue.bassLow + 12, cue.key, rng,
                   cue.energy <= 1 ? 24 : 32),
          Release::KeyOff);
}

// Horns: the tune an octave down and a third under that, where the music rises.
void horns(Writer& w, const BandCue& cue, const BandDesk& desk) {
    if (cue.energy < 2 || !cue.tune || cue.tune->empty()) return;
    if (cue.energy == 2 && cue.kind != Kind::Bridge && cue.kind != Kind::Build) return;
    place(w, desk.channels[0], desk.instrument, transpose(*cue.tune, -12), Release::KeyOff);
    if (desk.channels.size() > 1)
        place(w, desk.channels[1], desk.instrument,
              transpose(harmonise(*cue.tune, cue.h, cue.key, -2), -12), Release::KeyOff);
}

// Timpani: a stroke on a section's first downbeat from the verses up, a roll that swells into a
// louder section, and one that dies away at the end.
void timpani(Writer& w, const BandCue& cue, const BandDesk& desk) {
    const Grid& g = cue.g;
    const int channel = desk.channels[0];
    const Hit drum{desk.instrument, 48};
    if (cue.energy >= 2 && cue.part == 0) w.note(0, channel, 48, desk.instrument, 52);
    if (cue.energy >= 3 && cue.part == 1) w.note(0, channel, 43, desk.instrument, 44);
    if (cue.intoPeak && cue.lastPart)
        roll(w, channel, drum, w.rows() - g.bar(), w.rows(), std::max(1, g.rowsPerBeat / 4), 16,
             56);
    else if (cue.kind == Kind::Outro && cue.lastPart)
        roll(w, channel, drum, w.rows() - g.bar(), w.rows(), std::max(1, g.rowsPerBeat / 4), 30, 8);
}

// A pulsing ostinato: sixteenths on the chord's root with its fifth on every third, and the
// same an octave up, softer.
void ostinato(Writer& w, const BandCue& cue, const BandDesk& desk) {
    if (cue.energy < 2) return;
    const int step = std::max(1, cue.g.rowsPerBeat / 4);
    Line line;
    for (int r = 0, k = 0; r < w.rows(); r += step, ++k)
        line.push_back({r, step, cue.h.at(r).bassIn(50) + (k % 4 == 2 ? 7 : 0), k % 4 ? 20 : 30});
    place(w, desk.channels[0], desk.instrument, line, Release::Ring);
    if (desk.channels.size() > 1) {
        Line high = transpose(line, 12);
        for (Note& n : high)
            n.volume = n.volume / 2;
        place(w, desk.channels[1], desk.instrument, high, Release::Ring);
    }
}

// Piano: the left hand on each chord's root, the right hand's broken chords rising and falling,
// its notes dealt round the other channels so each rings on.
void piano(Writer& w, const BandCue& cue, const BandDesk& desk, Rng& rng) {
    const int volume = cue.energy <= 1 ? 34 : 26;
    place(w, desk.channels[0], desk.instrument,
          bassLine(cue.h, cue.g, BassStyle::Whole, 38, cue.key, rng, volume), Release::Ring);
    if (desk.channels.size() < 2) return;
    const int step = std::max(1, cue.g.rowsPerBeat / 2);
    const Line arp = arpLine(cue.h, step, ArpShape::UpDown, 57, 79, step, volume - 6);
    const std::size_t hands = desk.channels.size() - 1;
    std::vector<Line> dealt(hands);
    for (std::size_t i = 0; i < arp.size(); ++i)
        dealt[i % hands].push_back(arp[i]);
    for (std::size_t k = 0; k < hands; ++k)
        place(w, desk.channels[k + 1], desk.instrument, dealt[k], Release::Ring);
}

// Harp: glissandi up through the chord, sweeping from one side to the other across each bar.
void harp(Writer& w, const BandCue& cue, const BandDesk& desk) {
    if (cue.energy < 2) return;
    const Grid& g = cue.g;
    const int channel = desk.channels[0];
    const int step = std::max(1, g.rowsPerBeat / 4);
    place(w, channel, desk.instrument, arpLine(cue.h, step, ArpShape::Up, 50, 79, step, 26),
          Release::Ring);
    const int sweep = g.bar() * 3 / 4;
    for (int r = 0; r < w.rows(); ++r)
        if (!w.hasEffect(r, channel) && r % g.bar() < sweep)
            w.effect(r, channel, fx::PanSlide, 0x40);
    for (int bar = 0; bar * g.bar() < w.rows(); ++bar)
        w.effect(bar * g.bar() + sweep, channel, fx::Panning, 40);
}

// Celesta: a third under the tune where the music is up, chord tones on the beat where it is
// quiet (in the chords' range, under the tune), answered by its echo from the other side.
void celesta(Writer& w, const BandCue& cue, const BandDesk& desk) {
    const int channel = desk.channels[0];
    if (cue.energy >= 3 && cue.tune && !cue.tune->empty()) {
        Line third = harmonise(*cue.tune, cue.h, cue.key, -2);
        for (Note& n : third)
            n = {n.row, n.length, n.pitch, 30};
        place(w, channel, desk.instrument, third, Release::Ring);
    } else if (cue.energy <= 1) {
        place(w, channel, desk.instrument,
              arpLine(cue.h, cue.g.rowsPerBeat, ArpShape::UpDown, cue.low + 7, cue.high,
                      cue.g.rowsPerBeat, 26),
              Release::Ring);
    }
    if (desk.channels.size() > 1) {
        echo(w, channel, desk.channels[1], std::max(1, cue.g.rowsPerBeat / 2), 0.4, 30);
        panEcho(w, desk.channels[1], desk.panning);
    }
}

// A sub bass under the basses, a whole note a chord.
void sub(Writer& w, const BandCue& cue, const BandDesk& desk, Rng& rng) {
    if (cue.energy < 1) return;
    place(w, desk.channels[0], desk.instrument,
          bassLine(cue.h, cue.g, BassStyle::Whole, cue.bassLow, cue.key, rng, 36), Release::KeyOff);
}

// A glass pad on each chord's fifth near D-5 (its own envelope breathes and drifts).
void glass(Writer& w, const BandCue& cue, const BandDesk& desk) {
    for (const auto& [row, chord] : cue.h.changes)
        w.note(row, desk.channels[0], 62 + pc(chord.tone(2) - 62), desk.instrument, 22);
}

} // namespace

int seatsOf(Desk desk) {
    switch (desk) {
    case Desk::None: return 0;
    case Desk::BassOctave:
    case Desk::ChordEcho:
    case Desk::Dive: return 1;
    case Desk::Fanfare: return 3;
    case Desk::Divisi:
    case Desk::Piano: return 4;
    case Desk::Horns:
    case Desk::Ostinato:
    case Desk::Celesta: return 2;
    case Desk::Cellos:
    case Desk::Timpani:
    case Desk::Harp:
    case Desk::Sub:
    case Desk::Glass: return 1;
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
        case Desk::Divisi: divisi(w, cue, desk); break;
        case Desk::Cellos: cellos(w, cue, desk, rng); break;
        case Desk::Horns: horns(w, cue, desk); break;
        case Desk::Timpani: timpani(w, cue, desk); break;
        case Desk::Ostinato: ostinato(w, cue, desk); break;
        case Desk::Piano: piano(w, cue, desk, rng); break;
        case Desk::Harp: harp(w, cue, desk); break;
        case Desk::Celesta: celesta(w, cue, desk); break;
        case Desk::Sub: sub(w, cue, desk, rng); break;
        case Desk::Glass: glass(w, cue, desk); break;
        }
    }
}

} // namespace songgen
