#include "composer/compose.h"

#include "composer/chops.h"
#include "composer/fade_in.h"
#include "composer/sounds.h"
#include "composer/strum.h"
#include "composer/style.h"
#include "songs/common.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace songgen {

namespace {

[[noreturn]] void refuse(const SongDescription& d, const std::string& why) {
    throw std::runtime_error("song " + std::to_string(d.image) + " (" + d.info.title + "): " + why);
}

int barCount(const std::string& chords) {
    int bars = 0;
    bool inToken = false;
    for (const char c : chords) {
        if (c != ' ' && !inToken) ++bars;
        inToken = c != ' ';
    }
    return bars;
}

// Which channel carries which part. The lead and bass come first; drums sit last but one, so
// a pattern's first row keeps a free effect column for its level.
struct Channels {
    int lead = -1, bass = -1, drums = -1, hats = -1, counter = -1, echo = -1;
    std::vector<int> chords;
    std::vector<int> pads;  // every channel left over: held chords, so every channel sounds
    int chops = -1;         // a muted guitar's chops, taken from the pads
    std::vector<int> stabs; // a horn section's stabs, taken from the pads
    int texture = -1;       // a looped texture, taken from the pads
};

Channels layoutFor(int count, const StyleRules& rules) {
    Channels c;
    int next = 0;
    c.lead = next++;
    c.bass = next++;
    const int drumChannels = rules.drums ? (count <= 4 ? 1 : 2) : 0;
    int free = count - next - drumChannels;
    const int voices = rules.comp == Comp::Arpeggio || rules.comp == Comp::Broken ? 1 : 3;
    const int chordVoices = std::clamp(free > voices ? voices : free - (free > 1 ? 1 : 0), 0, 3);
    for (int k = 0; k < std::max(1, chordVoices) && free > 0; ++k, --free)
        c.chords.push_back(next++);
    if (free > 0) {
        c.counter = next++;
        --free;
    }
    if (free > 0 && rules.echo) {
        c.echo = next++;
        --free;
    }
    while (free-- > 0)
        c.pads.push_back(next++);
    if (drumChannels > 0) c.drums = next++;
    c.hats = drumChannels > 1 ? next++ : c.drums;
    return c;
}

// One pattern-long stretch of a section, as the order list plays it.
struct Slot {
    int section;
    int part;       // which pattern-long stretch of the section
    int occurrence; // how many times the section was heard before
};

struct Composer {
    const SongDescription& d;
    const StyleRules& rules;
    Song song;
    Target target;
    Scale key;
    Scale tuneKey; // the scale the tunes move in
    Channels ch;
    KitInstruments kit;
    int lead = 0, counter = 0, chordsIns = 0, padIns = 0, bass = 0, bells = 0;
    int chopsIns = 0, stabsIns = 0, textureIns = 0, riserIns = 0;
    Kit drumKit;
    Rng rng;
    std::vector<Line> tunes; // by section: the tune as first heard
    std::vector<std::vector<int>> voicing, padVoicing;
    std::map<std::string, int> named; // instruments by their sound's name
    ChordSamples strumSet;            // strummed chord samples, by the chord they hold

    Composer(const SongDescription& description)
        : d(description), rules(rulesOf(description.style)),
          song(songFor(description.image, description.info)), rng(description.seed) {}

    int sectionIndex(const std::string& name) const {
        for (std::size_t k = 0; k < d.sections.size(); ++k)
            if (d.sections[k].name == name) return static_cast<int>(k);
        refuse(d, "the form names no section \"" + name + "\"");
    }

    int barsPerPattern() const { return rules.barsPerPattern; }
    int partsOf(const Section& s) const {
        return (barCount(s.chords) + barsPerPattern() - 1) / barsPerPattern();
    }

    void addSounds() {
        target = targetFor(song.facts.bpm, !song.facts.linear, rules.sixteenBit, rules.drumRate);
        if (rules.drums) kit = addDrums(song, target, d.drums, d.seed * 7 + 3);
        Rng soundRng(d.seed * 7 + 5);
        for (std::size_t k = 0; k < d.sounds.size(); ++k) {
            const Sound& sound = d.sounds[k];
            const int ins = addSound(sound, d.seed * 7 + 11 + k, soundRng);
            named[sound.look.name] = ins;
            if (sound.timbre == Timbre::Strum) {
                int& slot = sound.chord == ChordKind::Minor    ? strumSet.minor
                            : sound.chord == ChordKind::Minor7 ? strumSet.minor7
                            : sound.chord == ChordKind::Major7 ? strumSet.major7
                            : sound.chord == ChordKind::Sus4   ? strumSet.sus4
                                                               : strumSet.major;
                slot = ins;
                if (chordsIns) continue;
            }
            switch (sound.role) {
            case Role::Lead: lead = ins; break;
            case Role::Counter: counter = ins; break;
            case Role::Chords: chordsIns = ins; break;
            case Role::Pad: padIns = ins; break;
            case Role::Bass: bass = ins; break;
            case Role::Bells: bells = ins; break;
            case Role::Chops: chopsIns = ins; break;
            case Role::Stabs: stabsIns = ins; break;
            case Role::Texture: textureIns = ins; break;
            case Role::Riser: riserIns = ins; break;
            }
        }
        if (!lead || !bass || !chordsIns) refuse(d, "a song needs a lead, a bass and chords");
        if (!counter) counter = lead;
        if (!padIns) padIns = chordsIns;
        drumKit.kick = {kit.kick, 48};
        drumKit.snare = {kit.snare, 48};
        drumKit.hat = {kit.hat, 48};
        drumKit.open = {kit.hat, 44};
        drumKit.tomHigh = {kit.snare, 55};
        drumKit.tomLow = {kit.snare, 43};
        if (kit.crash) drumKit.crash = {kit.crash, 48};
        if (kit.tambourine) drumKit.open = {kit.tambourine, 48};
        drumKit.kickChannel = drumKit.snareChannel = ch.drums;
        drumKit.hatChannel = ch.hats;
        drumKit.crashChannel = kit.crash ? ch.drums : -1;
    }

    int addSound(const Sound& sound, std::uint64_t seed, Rng& soundRng) {
        if (sound.elasticFrames == 0) {
            return addInstrument(song, sound.build
                                           ? panned(sound.build(target, soundRng), sound.panning)
                                           : instrumentFor(target, sound, soundRng));
        }
        // Rebuilt from its own seed at every length the sizing tries.
        const Target t = target;
        auto make = [t, sound, seed](std::uint32_t frames) {
            Sound sized = sound;
            sized.look.frames = static_cast<int>(frames);
            Rng r(seed);
            return instrumentFor(t, sized, r).samples[0];
        };
        Sound first = sound;
        first.look.frames = static_cast<int>(sound.elasticFrames);
        Rng r(seed);
        return addElastic(song, instrumentFor(t, first, r), 0, make, sound.elasticFrames,
                          sound.elasticWeight);
    }

    int soundNamed(const std::string& name) const {
        const auto found = named.find(name);
        if (found == named.end()) refuse(d, "no sound is named \"" + name + "\"");
        return found->second;
    }

    // Struck and plucked sounds play their tunes plain; the others (a mandolin's fretted
    // strings too: vibrato, slides, damping) sing them.
    bool sungBy(const std::string& name) const {
        for (const Sound& sound : d.sounds) {
            if (sound.look.name != name) continue;
            switch (sound.timbre) {
            case Timbre::MusicBox:
            case Timbre::Bell:
            case Timbre::EPiano:
            case Timbre::Pluck:
            case Timbre::Strum: return false;
            default: return true;
            }
        }
        return rules.melody.sung;
    }

    MelodySpec tuneSpec(const Section& s) const {
        MelodySpec m = rules.melody;
        const int energy = energyOf(s.kind);
        // Verses sit lower and sparser than choruses; quiet sections thin out further.
        if (energy < 3) {
            m.low -= 2;
            m.high -= 3;
        }
        m.density = std::clamp(m.density * (energy <= 1   ? 0.75
                                            : energy == 2 ? 1.0
                                                          : 1.15),
                               0.1, 0.95);
        m.form = s.tune;
        int tokens = 0;
        bool inToken = false;
        for (const char c : s.tune) {
            if (c != ' ' && !inToken) ++tokens;
            inToken = c != ' ';
        }
        m.motifBars = std::max(1, barCount(s.chords) / std::max(1, tokens));
        if (!s.voice.empty()) m.sung = sungBy(s.voice);
        return m;
    }

    void writeTunes() {
        tunes.resize(d.sections.size());
        for (std::size_t k = 0; k < d.sections.size(); ++k) {
            const Section& s = d.sections[k];
            if (s.tune.empty() || s.tune[0] == '=') continue;
            Rng tuneRng(d.seed * 131 + k);
            tunes[k] = melody(harmonyOf(s.chords, rules.grid.bar()), tuneKey, rules.grid,
                              tuneSpec(s), tuneRng);
        }
        for (std::size_t k = 0; k < d.sections.size(); ++k) {
            const Section& s = d.sections[k];
            if (s.tune.empty() || s.tune[0] != '=') continue;
            const Line& quoted = tunes[static_cast<std::size_t>(sectionIndex(s.tune.substr(1)))];
            const Harmony h = harmonyOf(s.chords, rules.grid.bar());
            tunes[k] = fitToChords(augmented(quoted, 0, h.rows / 2, 2), h, rules.grid.rowsPerBeat);
        }
    }

    // The tune of a section at its n-th hearing: the first as written; a return keeps its
    // opening and answers it anew.
    Line tuneAt(int section, int occurrence) {
        const Section& s = d.sections[static_cast<std::size_t>(section)];
        const Line& first = tunes[static_cast<std::size_t>(section)];
        if (occurrence == 0 || first.empty() || s.tune[0] == '=') return first;
        Rng answerRng(d.seed * 977 + static_cast<std::uint64_t>(section * 16 + occurrence));
        const Harmony h = harmonyOf(s.chords, rules.grid.bar());
        const Line answer = melody(h, tuneKey, rules.grid, tuneSpec(s), answerRng);
        return answered(first, answer, h.rows / 2);
    }

    Fill fillInto(const Slot& slot, const Slot* next, int occurrence) const {
        const Section& s = d.sections[static_cast<std::size_t>(slot.section)];
        if (s.kind == Kind::Build) return Fill::Build;
        if (!next) return s.kind == Kind::Outro ? Fill::Stop : Fill::Toms;
        if (next->section == slot.section && next->part > slot.part)
            return occurrence % 2 ? Fill::SnareRoll : Fill::None;
        const Section& n = d.sections[static_cast<std::size_t>(next->section)];
        if (n.kind == Kind::Chorus) return Fill::SnareRoll;
        if (n.kind == Kind::Breakdown || n.kind == Kind::Outro) return Fill::Stop;
        return Fill::Toms;
    }

    void drums(Writer& w, const Section& s, int energy, Fill fill, int part, int occurrence,
               int bars) {
        const bool first = part == 0;
        const Grid& g = rules.grid;
        if (energy == 0) {
            // A bare section: the hats come in over its second half.
            std::string offbeats(static_cast<std::size_t>(g.bar()), '.');
            for (int beat = 0; beat < g.beatsPerBar; ++beat)
                offbeats[static_cast<std::size_t>(beat * g.rowsPerBeat + g.rowsPerBeat / 2)] = '5';
            drumBars(w, ch.hats, g, bars / 2, bars - bars / 2, drumKit.hat, offbeats);
            if (fill == Fill::SnareRoll || fill == Fill::Build)
                roll(w, ch.drums, drumKit.snare, (bars - 1) * g.bar() + g.bar() / 2, bars * g.bar(),
                     std::max(1, g.rowsPerBeat / 2), 24, 56);
            return;
        }
        // The groove thickens and thins from one pattern to the next, so drum bars keep moving.
        const int thickness = std::clamp(energy - 2 + (part + occurrence) % 2, 0, 2);
        Kit k = drumKit;
        if (kit.clap && energy >= 3) k.snare = {kit.clap, 48}; // handclaps in the choruses
        const Groove style = rules.chorusGroove >= 0 && energy >= 3
                                 ? static_cast<Groove>(rules.chorusGroove)
                                 : rules.groove;
        groove(w, g, k, style, 0, bars, thickness, fill);
        if (first && energy >= 3) crash(w, drumKit, 0, 52);
        if (s.kind == Kind::Build) {
            // The build's last beat rattles: the snare retriggers every two ticks.
            const int row = bars * g.bar() - g.rowsPerBeat;
            for (int r = row; r < bars * g.bar(); r += std::max(1, g.rowsPerBeat / 2))
                if (w.hasNote(r, ch.drums)) w.extended(r, ch.drums, fx::Retrig, 2);
        }
    }

    void chordsPart(Writer& w, const Harmony& h, int energy, int section) {
        const Grid& g = rules.grid;
        Comp comp = rules.comp;
        if (comp == Comp::Rhythm && energy <= 1) comp = Comp::Held;
        if (ch.chords.size() == 1 && (comp == Comp::Held || comp == Comp::Rhythm))
            comp = Comp::Arpeggio;
        switch (comp) {
        case Comp::Arpeggio: arpeggioChords(w, ch.chords[0], chordsIns, h, rules.chordLow); break;
        case Comp::Strum: {
            const std::string& rhythm = rules.compRhythms[static_cast<std::size_t>(energy)];
            strumChords(w, ch.chords[0], strumSet, h, g, rules.chordLow,
                        rhythm.empty() ? rules.compRhythm : rhythm, 52);
            break;
        }
        case Comp::Broken:
            place(w, ch.chords[0], chordsIns,
                  arpLine(h, std::max(1, g.rowsPerBeat / 2), ArpShape::UpDown, rules.chordLow,
                          rules.chordHigh, std::max(1, g.rowsPerBeat / 2)),
                  Release::Ring);
            break;
        case Comp::Held:
        case Comp::Rhythm: {
            ChordPart part = chordPart(ch.chords, chordsIns, rules.chordLow, rules.chordHigh,
                                       energy <= 1 ? 30 : rules.compVolume);
            if (comp == Comp::Rhythm) part.rhythm = rules.compRhythm;
            voicing[static_cast<std::size_t>(section)] =
                chords(w, h, g, part, voicing[static_cast<std::size_t>(section)]);
            break;
        }
        }
    }

    void leadPart(Writer& w, const Line& line) {
        const Grid& g = rules.grid;
        place(w, ch.lead, lead, line, Release::KeyOff);
        if (!rules.trills) return;
        // Chip leads: an accent on the downbeat, a square-wave vibrato trill through long notes
        // and a fade before they end.
        for (const Note& n : line) {
            if (n.row % g.bar() == 0) w.effect(n.row, ch.lead, fx::Volume, 48);
            if (n.length < 2 * g.rowsPerBeat) continue;
            w.extended(n.row + 1, ch.lead, fx::VibratoControl, 2);
            for (int r = n.row + 2; r < n.row + n.length - 2 && r < w.rows(); ++r)
                if (!w.hasNote(r, ch.lead)) w.effect(r, ch.lead, fx::Vibrato, 0x63);
            w.effect(n.row + n.length - 2, ch.lead, fx::VolumeSlide, 0x04);
            w.extended(n.row + n.length - 1, ch.lead, fx::VibratoControl, 0);
        }
    }

    void writePattern(const Slot& slot, const Slot* next) {
        const Section& s = d.sections[static_cast<std::size_t>(slot.section)];
        const Grid& g = rules.grid;
        const int energy = energyOf(s.kind);
        const std::string chords = barsOf(s.chords, slot.part * barsPerPattern(), barsPerPattern());
        const int bars = barCount(chords);
        const Harmony h = harmonyOf(chords, g.bar());
        const int index = static_cast<int>(song.module.patterns.size());
        Writer w{song.module.addPattern(h.rows)};
        song.levels[index] = rules.levels[static_cast<std::size_t>(energy)];
        if (s.fadeIn)
            song.levels[index] = fadeIn(w, ch.texture >= 0 ? ch.texture : ch.lead, slot.part,
                                        partsOf(s), song.facts.speed);
        if (ch.texture >= 0 && slot.part == 0 && (index == 0 || energy <= 1))
            w.note(0, ch.texture, 48, textureIns, 40);
        if (riserIns && ch.counter >= 0 && next && slot.part + 1 == partsOf(s) &&
            (s.kind == Kind::Intro || s.kind == Kind::Breakdown))
            w.note(h.rows - g.rowsPerBeat, ch.counter, 48, riserIns, 30);

        if (ch.drums >= 0)
            drums(w, s, energy, fillInto(slot, next, slot.occurrence), slot.part, slot.occurrence,
                  bars);
        const BassStyle bassStyle = rules.bass[static_cast<std::size_t>(energy)];
        if (!s.bassVoice.empty())
            place(w, ch.bass, soundNamed(s.bassVoice),
                  bassLine(h, g, BassStyle::Whole, rules.melody.low - 12, key, rng, 24),
                  Release::KeyOff);
        else if (rules.bassCut > 0)
            place(w, ch.bass, bass, bassLine(h, g, bassStyle, rules.bassLow, key, rng),
                  Release::Cut, rules.bassCut);
        else
            place(w, ch.bass, bass, bassLine(h, g, bassStyle, rules.bassLow, key, rng),
                  Release::KeyOff);
        if (ch.chops >= 0)
            songgen::chops(w, ch.chops, chopsIns, h, g, rules.chordLow - 12,
                           energy == 0 ? "9.....6...6....." : "9..6..6...6.6.6.");
        if (!ch.stabs.empty() && energy >= 3)
            songgen::stabs(w, ch.stabs, stabsIns, h, g, rules.melody.low + 3, rules.melody.low + 15,
                           "......9.......9.");
        chordsPart(w, h, energy, slot.section);
        if (!ch.pads.empty()) {
            // The pad holds the chords wide under everything, quieter in quiet sections.
            ChordPart part = chordPart(ch.pads, padIns, rules.chordLow - 5, rules.chordHigh + 7,
                                       energy <= 1 ? 22 : 30);
            std::vector<int>& previous = padVoicing[static_cast<std::size_t>(slot.section)];
            previous = songgen::chords(w, h, g, part, previous);
            for (std::size_t k = 0; rules.padBreathes && k < h.changes.size(); ++k) {
                const int change = h.changes[k].first;
                const int end = h.changeAtOrAfter(change + 1);
                for (const int pad : ch.pads) {
                    w.effect(std::max(change, end - g.rowsPerBeat / 2), pad, fx::KeyOff, 2);
                    if (energy >= 1) w.effect(change, pad, fx::EnvelopePosition, 60);
                }
            }
        }

        const int from = slot.part * barsPerPattern() * g.bar();
        const Line line = slice(tuneAt(slot.section, slot.occurrence), from, from + h.rows);
        const int mainLead = lead;
        if (!s.voice.empty()) lead = soundNamed(s.voice);
        if (!s.voice.empty() && line.empty())
            place(w, ch.lead, lead,
                  arpLine(h, std::max(1, g.rowsPerBeat / 2), ArpShape::UpDown, rules.melody.low,
                          std::min(rules.melody.high, 79), std::max(1, g.rowsPerBeat / 2), 30),
                  Release::Ring);
        leadPart(w, line);
        lead = mainLead;
        if (!line.empty() && energy >= 3 && ch.counter >= 0) {
            // The chorus gets a second voice a third below.
            place(w, ch.counter, counter, harmonise(line, h, key, -2), Release::KeyOff);
        } else if (bells && energy <= 1 && ch.counter >= 0) {
            for (int bar = 0; bar < bars; bar += 2)
                w.note(bar * g.bar(), ch.counter, h.at(bar * g.bar()).nearest(rules.chordHigh + 5),
                       bells, 36);
        }
        if (!line.empty() && ch.echo >= 0)
            echo(w, ch.lead, ch.echo, g.rowsPerBeat * 3 / 4 + 1, 0.45, 40);
        for (int r = 0; rules.echoPanning >= 0 && ch.echo >= 0 && r < h.rows; ++r)
            if (w.hasNote(r, ch.echo) && w.at(r, ch.echo).note != xmw::KeyOff)
                w.effect(r, ch.echo, fx::Panning, static_cast<std::uint8_t>(rules.echoPanning));
        if (s.kind == Kind::Outro && !next) {
            // The last bars fade.
            for (int r = std::max(0, h.rows - g.bar()); r < h.rows; ++r)
                if (!w.hasNote(r, ch.lead)) w.effect(r, ch.lead, fx::VolumeSlide, 0x02);
        }
    }

    void arrange() {
        std::vector<Slot> slots;
        std::map<int, int> heard;
        for (const std::string& name : d.form) {
            const int section = sectionIndex(name);
            const int occurrence = heard[section]++;
            for (int part = 0; part < partsOf(d.sections[static_cast<std::size_t>(section)]);
                 ++part)
                slots.push_back({section, part, occurrence});
        }
        if (static_cast<int>(slots.size()) != song.facts.songLength)
            refuse(d, "the form plays " + std::to_string(slots.size()) + " patterns, not " +
                          std::to_string(song.facts.songLength));
        int distinct = 0;
        for (const auto& [section, times] : heard)
            distinct += partsOf(d.sections[static_cast<std::size_t>(section)]);
        int spare = song.facts.patterns - distinct;
        if (spare < 0)
            refuse(d, "the sections need " + std::to_string(distinct) + " patterns, not " +
                          std::to_string(song.facts.patterns));
        // A return gets a pattern of its own (a variant) while patterns are left; after that it
        // replays its last variant.
        std::map<std::tuple<int, int, int>, int> made;
        std::map<int, int> variants; // section: variants made so far beyond the first
        int granted = 0;             // returns given patterns of their own
        for (std::size_t k = 0; k < slots.size(); ++k) {
            Slot slot = slots[k];
            if (slot.occurrence > 0 && slot.part == 0) {
                const int parts = partsOf(d.sections[static_cast<std::size_t>(slot.section)]);
                if (spare >= parts && (d.variants < 0 || granted < d.variants)) {
                    ++granted;
                    spare -= parts;
                    variants[slot.section] = slot.occurrence;
                }
            }
            slot.occurrence = slot.occurrence > 0 ? variants[slot.section] : 0;
            const auto id = std::make_tuple(slot.section, slot.part, slot.occurrence);
            if (!made.count(id)) {
                made[id] = static_cast<int>(song.module.patterns.size());
                writePattern(slot, k + 1 < slots.size() ? &slots[k + 1] : nullptr);
            }
            song.module.orders.push_back(static_cast<std::uint8_t>(made[id]));
        }
    }
};

} // namespace

Song compose(const SongDescription& description) {
    Composer c(description);
    c.key = scaleOf(pitchClass(description.key), description.mode);
    c.tuneKey = c.rules.tuneSteps.empty() ? c.key : Scale{c.key.root, c.rules.tuneSteps};
    c.ch = layoutFor(c.song.facts.channels, c.rules);
    // Chops and stabs take channels of their own from the pads.
    for (const Sound& sound : description.sounds) {
        if (sound.role == Role::Chops && !c.ch.pads.empty()) {
            c.ch.chops = c.ch.pads.back();
            c.ch.pads.pop_back();
        }
        if (sound.role == Role::Texture && !c.ch.pads.empty()) {
            c.ch.texture = c.ch.pads.back();
            c.ch.pads.pop_back();
        }
        for (int k = 0; sound.role == Role::Stabs && k < 2 && !c.ch.pads.empty(); ++k) {
            c.ch.stabs.push_back(c.ch.pads.back());
            c.ch.pads.pop_back();
        }
    }
    c.voicing.resize(description.sections.size());
    c.padVoicing.resize(description.sections.size());
    c.addSounds();
    c.writeTunes();
    c.arrange();
    addSparePatterns(c.song);
    c.song.mixGain = description.mixGain;
    return std::move(c.song);
}

} // namespace songgen
