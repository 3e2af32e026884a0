#include "composer/compose.h"

#include "composer/acid.h"
#include "composer/arpeggio.h"
#include "composer/band.h"
#include "composer/bass_figure.h"
#include "composer/breakbeat.h"
#include "composer/chop.h"
#include "composer/chops.h"
#include "composer/chord_keys.h"
#include "composer/chord_pads.h"
#include "composer/chord_samples.h"
#include "composer/chord_voice.h"
#include "composer/comping.h"
#include "composer/drum_break.h"
#include "composer/fade_in.h"
#include "composer/fade_out.h"
#include "composer/falling_toms.h"
#include "composer/gate.h"
#include "composer/ghosts.h"
#include "composer/glitch.h"
#include "composer/guitar_chops.h"
#include "composer/hand_drums.h"
#include "composer/harp.h"
#include "composer/horns.h"
#include "composer/jazz_line.h"
#include "composer/key_change.h"
#include "composer/layer_fills.h"
#include "composer/layering.h"
#include "composer/lead_shaping.h"
#include "composer/noise_kit.h"
#include "composer/oom_pah.h"
#include "composer/opening.h"
#include "composer/pan_drift.h"
#include "composer/riser.h"
#include "composer/ritardando.h"
#include "composer/sounds.h"
#include "composer/strum.h"
#include "composer/stutter.h"
#include "composer/style.h"
#include "composer/swing.h"
#include "composer/swing_drums.h"
#include "composer/tag.h"
#include "composer/talk.h"
#include "composer/tape_pad.h"
#include "composer/tape_stop.h"
#include "composer/tempo.h"
#include "composer/unison.h"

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
    int brk = -1;       // a chopped break
    int chops = -1;     // a chopped sound, on the last channel left over
    int arp = -1;       // broken chords, taken from the channels left over
    int feet = -1;      // a third drum channel, where the style asks for one: feet or percussion
    int hands = -1;     // a fourth: hand drums
    int echoRight = -1; // a stereo echo's second channel
    // Voices doubled on other channels (a supersaw built from channels): source, copies.
    std::vector<std::pair<int, std::vector<int>>> unisons;
    std::vector<int> copiesOf(int channel) const {
        for (const auto& [from, copies] : unisons)
            if (from == channel) return copies;
        return {};
    }
    std::vector<int> withCopies(int channel) const {
        std::vector<int> all{channel};
        for (const auto& [from, copies] : unisons)
            if (from == channel) all.insert(all.end(), copies.begin(), copies.end());
        return all;
    }
    std::vector<int> chords;
    std::vector<int> pads;  // every channel left over: held chords, so every channel sounds
    int guitarChops = -1;   // a muted guitar's chops, taken from the pads
    std::vector<int> stabs; // a horn section's stabs, taken from the pads
    int texture = -1;       // a looped texture, taken from the pads
    // The band's sections, taken from the pads where the style seats them.
    std::vector<BandDesk> desks;
    int tapePad = -1; // a tape pad's whole chords, taken from the pads
};

// A wide layout: the lead, three chord voices and as many pad voices as fit, each on `unison`
// channels; a stereo echo; two drum channels.
Channels unisonLayout(int count, const StyleRules& rules) {
    Channels c;
    int next = 0;
    const int u = rules.unison;
    auto doubled = [&](int from) {
        std::vector<int> copies;
        for (int k = 1; k < u; ++k)
            copies.push_back(next++);
        c.unisons.push_back({from, copies});
    };
    c.lead = next++;
    doubled(c.lead);
    c.bass = next++;
    for (int k = 0; k < 3; ++k) {
        c.chords.push_back(next++);
        doubled(c.chords.back());
    }
    c.counter = next++;
    c.echo = next++;
    if (rules.stereoEcho) c.echoRight = next++;
    int free = count - next - 2;
    for (; free >= u; free -= u) {
        c.pads.push_back(next++);
        doubled(c.pads.back());
    }
    for (; free > 0; --free)
        c.pads.push_back(next++);
    c.drums = next++;
    c.hats = next++;
    return c;
}

Channels layoutFor(int count, const StyleRules& rules, bool breakbeat = false) {
    if (rules.unison > 1 && count >= 8 * rules.unison) return unisonLayout(count, rules);
    Channels c;
    int next = 0;
    c.lead = next++;
    c.bass = next++;
    const int drumChannels = rules.drums ? (rules.drumChannels > 0 ? rules.drumChannels
                                            : count <= 4           ? 1
                                                                   : 2)
                                         : 0;
    int free = count - next - drumChannels;
    if (breakbeat && drumChannels > 0 && free > 1) {
        c.brk = next++;
        --free;
    }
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
    if (drumChannels > 2) c.feet = next++;
    if (drumChannels > 3) c.hands = next++;
    return c;
}

bool hasRole(const SongDescription& d, Role role) {
    return std::any_of(d.sounds.begin(), d.sounds.end(),
                       [role](const Sound& s) { return s.role == role; });
}

// One pattern-long stretch of a section, as the order list plays it.
struct Slot {
    int section;
    int part;       // which pattern-long stretch of the section
    int occurrence; // how many times the section was heard before
};

struct Composer {
    const SongDescription& d;
    StyleRules rules;
    Song song;
    Target target;
    Scale key;
    Scale tuneKey; // the scale the tunes move in
    Channels ch;
    KitInstruments kit;
    int breakIns = 0, chopsIns = 0, riserIns = 0, leadArpIns = 0;
    ChordSamples chordSet;      // whole-chord samples, when the chords are Stab or ChoirChords
    std::vector<AcidStep> acid; // the acid bass's phrase
    int lead = 0, counter = 0, chordsIns = 0, padIns = 0, bass = 0, bells = 0, arpIns = 0;
    int talker = 0;
    int solo = 0;
    std::uint8_t leadTremolo = 0, soloTremolo = 0;
    bool soloStruck = false; // a struck or plucked soloist is played plain, never sung
    bool arpOpens = false;   // the arpeggio's sound opens up over its length (Timbre::Opening)
    ChordSamples chordPads;  // chords as whole-chord samples, when the song has them
    int guitarChopsIns = 0, stabsIns = 0, textureIns = 0, swellIns = 0;
    Kit drumKit;
    Rng rng;
    std::vector<Line> tunes; // by section: the tune as first heard
    std::vector<std::vector<int>> voicing, padVoicing;
    std::map<std::string, int> named; // instruments by their sound's name
    ChordSamples strumSet;            // strummed chord samples, by the chord they hold
    std::map<Desk, int> deskSounds;   // the band's own sounds, by the section they play
    ChordSamples tapePads;            // a tape pad's chord samples (composer/tape_pad.h)
    std::uint8_t chordTremolo = 0;    // the chords sound's motor (Sound::tremolo)
    bool textureOnLead = false;       // the texture plays on the lead's channel
    std::map<std::string, ChordSamples> chordSetNamed; // whole-chord sets by their sound's name
    ChordSamples keySet; // seventh chords in single samples (Timbre::ChordKeys)

    Composer(const SongDescription& description)
        : d(description), rules(rulesOf(description.style)),
          song(songFor(description.image, description.info)), rng(description.seed) {
        if (d.adjust) d.adjust(rules);
    }

    int sectionIndex(const std::string& name) const {
        for (std::size_t k = 0; k < d.sections.size(); ++k)
            if (d.sections[k].name == name) return static_cast<int>(k);
        refuse(d, "the form names no section \"" + name + "\"");
    }

    int barsPerPattern() const { return rules.barsPerPattern; }
    // A section's own key, or the song's.
    Scale keyOf(const Section& s) const {
        return s.key.empty() ? key : scaleOf(pitchClass(s.key), s.mode);
    }
    // The scale a section's tune moves in: its own key, or the style's tune scale in the song's.
    Scale tuneKeyOf(const Section& s) const { return s.key.empty() ? tuneKey : keyOf(s); }
    int sectionOf(const Section& s) const { return static_cast<int>(&s - d.sections.data()); }
    int partsOf(const Section& s) const {
        return (barCount(s.chords) + barsPerPattern() - 1) / barsPerPattern();
    }

    void addSounds() {
        target = targetFor(song.facts.bpm, !song.facts.linear, rules.sixteenBit, rules.drumRate);
        if (rules.drums) kit = addDrums(song, target, d.drums, d.seed * 7 + 3);
        if (rules.drums && d.drums.breakbeat)
            breakIns = addBreak(song, target, d.drums, song.facts.speed, d.seed * 7 + 4);
        if (rules.drums && d.drums.riserFrames > 0)
            riserIns = addRiser(song, target, d.drums.riserFrames, d.seed * 7 + 6);
        Rng soundRng(d.seed * 7 + 5);
        for (std::size_t k = 0; k < d.sounds.size(); ++k) {
            const Sound& sound = d.sounds[k];
            if (sound.timbre == Timbre::TapePad) {
                Rng padRng(d.seed * 7 + 11 + k);
                tapePads = addTapePads(song, target, sound, padRng);
                continue;
            }
            if (sound.role == Role::Chords) chordTremolo = sound.tremolo;
            if (sound.timbre == Timbre::ChordPad) {
                chordPads = addChordPads(song, target, sound, d.seed * 7 + 11 + k);
                chordsIns = chordPads.minor;
                chordSetNamed[sound.look.name] = chordPads;
                continue;
            }
            if (sound.timbre == Timbre::ChordKeys && sound.role == Role::Chords) {
                keySet = addChordKeys(song, target, sound, soundRng);
                chordsIns = named[sound.look.name] = keySet.major7;
                continue;
            }
            const bool wholeChords =
                sound.role == Role::Chords &&
                (sound.timbre == Timbre::Stab || sound.timbre == Timbre::ChoirChords);
            if (wholeChords) chordSet = addChordSamples(song, target, sound, soundRng);
            if (wholeChords) chordSetNamed[sound.look.name] = chordSet;
            const int ins =
                wholeChords ? chordSet.minor : addSound(sound, d.seed * 7 + 11 + k, soundRng);
            named[sound.look.name] = ins;
            if (sound.role == Role::Band) deskSounds[sound.desk] = ins;
            if (sound.timbre == Timbre::Strum) {
                int& slot = sound.chord == ChordKind::Minor    ? strumSet.minor
                            : sound.chord == ChordKind::Minor7 ? strumSet.minor7
                            : sound.chord == ChordKind::Major7 ? strumSet.major7
                            : sound.chord == ChordKind::Sus4   ? strumSet.sus4
                                                               : strumSet.major;
                slot = ins;
                if (chordsIns) continue;
            }
            assign(sound.role, ins);
            for (const Role also : sound.alsoPlays)
                assign(also, ins);
            if (sound.alsoChords) chordsIns = ins;
            if (sound.role == Role::Solo) {
                soloTremolo = sound.tremolo;
                soloStruck = sound.timbre == Timbre::Bell || sound.timbre == Timbre::MusicBox ||
                             sound.timbre == Timbre::Piano || sound.timbre == Timbre::EPiano ||
                             sound.timbre == Timbre::Pluck;
            }
            if (sound.role == Role::Lead) leadTremolo = sound.tremolo;
            if (sound.role == Role::Arp && sound.timbre == Timbre::Opening) arpOpens = true;
        }
        if (!lead || !bass || !chordsIns) refuse(d, "a song needs a lead, a bass and chords");
        if (!counter) counter = lead;
        // Without a pad sound of its own, a soloist rings the pad's chord tones, or the chords.
        if (!padIns) padIns = solo ? solo : chordsIns;
        drumKit.kick = {kit.kick, kit.kickPitch};
        drumKit.snare = {kit.snare, kit.snarePitch};
        drumKit.hat = {kit.hat, kit.hatPitch};
        drumKit.open = {kit.hat, kit.hatPitch - 4};
        drumKit.tomHigh = {kit.snare, kit.snarePitch + 7};
        drumKit.tomLow = {kit.snare, kit.snarePitch - 5};
        if (kit.kick == kit.snare) {
            // One instrument: the toms are the snare's sample a little higher, below the hat.
            drumKit.tomHigh = {kit.snare, kit.snarePitch + 2};
            drumKit.tomLow = {kit.snare, kit.snarePitch + 1};
            drumKit.open = drumKit.hat;
        }
        if (!kit.snare) {
            // No snare: its hits and fills go to the hat (a shaker).
            drumKit.snare = {kit.hat, 48};
            drumKit.tomHigh = {kit.hat, 48};
            drumKit.tomLow = {kit.hat, 48};
        }
        if (kit.crash) drumKit.crash = {kit.crash, 48};
        if (kit.perc) {
            drumKit.perc = {kit.perc, 48};
            drumKit.percChannel = ch.drums;
        }
        if (kit.tom) {
            drumKit.tomHigh = {kit.tom, 55};
            drumKit.tomLow = {kit.tom, 48};
        }
        if (d.drums.oneInstrument) {
            drumKit.kick.pitch = kit.kickPitch;
            drumKit.snare.pitch = kit.snarePitch;
            drumKit.hat.pitch = kit.hatPitch;
            drumKit.open = {kit.open, kit.openPitch};
            drumKit.tomHigh = {kit.snare, kit.snarePitch + 2};
            drumKit.tomLow = {kit.snare, kit.snarePitch};
        }
        if (d.drums.kickAndNoise) {
            // The noise plays everything but the kick, each drum at a pitch of its own.
            drumKit.open = {kit.hat, kit.openPitch};
            drumKit.tomHigh = {kit.snare, kit.snarePitch + 5};
            drumKit.tomLow = {kit.snare, kit.snarePitch + 2};
            drumKit.crash = {kit.crash, kit.snarePitch + 7};
        }
        if (kit.tambourine) drumKit.open = {kit.tambourine, 48};
        drumKit.kickChannel = drumKit.snareChannel = ch.drums;
        drumKit.hatChannel = ch.hats;
        drumKit.crashChannel = kit.crash ? ch.drums : -1;
        if (ch.feet >= 0) {
            // A third drum channel carries the groove's percussion (a rim clave).
            drumKit.perc = {kit.snare, 48};
            drumKit.percChannel = ch.feet;
        }
        if (kit.hand) {
            drumKit.tomHigh = {kit.hand, 55};
            drumKit.tomLow = {kit.hand, 48};
        }
    }

    void assign(Role role, int ins) {
        switch (role) {
        case Role::Lead: lead = ins; break;
        case Role::Counter: counter = ins; break;
        case Role::Chords: chordsIns = ins; break;
        case Role::Pad: padIns = ins; break;
        case Role::Bass: bass = ins; break;
        case Role::Bells: bells = ins; break;
        case Role::Talker: talker = ins; break;
        case Role::Chops: chopsIns = ins; break;
        case Role::LeadArp: leadArpIns = ins; break;
        case Role::Arp: arpIns = ins; break;
        case Role::Solo: solo = ins; break;
        case Role::GuitarChops: guitarChopsIns = ins; break;
        case Role::Stabs: stabsIns = ins; break;
        case Role::Texture: textureIns = ins; break;
        case Role::Swell: swellIns = ins; break;
        case Role::Band: break;
        }
    }

    int soundOf(Role role) const {
        switch (role) {
        case Role::Lead: return lead;
        case Role::Counter: return counter;
        case Role::Chords: return chordsIns;
        case Role::Pad: return padIns;
        case Role::Bass: return bass;
        case Role::Bells: return bells;
        case Role::Talker: return talker;
        case Role::Chops: return chopsIns;
        case Role::LeadArp: return leadArpIns;
        case Role::Arp: return arpIns;
        case Role::Solo: return solo;
        case Role::GuitarChops: return guitarChopsIns;
        case Role::Stabs: return stabsIns;
        case Role::Texture: return textureIns;
        case Role::Swell: return swellIns;
        case Role::Band: return lead;
        }
        return lead;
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
        if (s.low > 0) m.low = s.low;
        if (s.high > 0) m.high = s.high;
        if (s.density > 0) m.density = s.density;
        if (s.touch > 0) m.volume = s.touch;
        // Another sound singing a turn of its own sings it slower, in longer notes.
        if (s.voice != Role::Lead) m.density *= 0.5;
        m.form = s.tune;
        int tokens = 0;
        bool inToken = false;
        for (const char c : s.tune) {
            if (c != ' ' && !inToken) ++tokens;
            inToken = c != ' ';
        }
        m.motifBars = std::max(1, barCount(s.chords) / std::max(1, tokens));
        if (!s.voiceName.empty()) m.sung = sungBy(s.voiceName);
        return m;
    }

    void writeTunes() {
        tunes.resize(d.sections.size());
        for (std::size_t k = 0; k < d.sections.size(); ++k) {
            const Section& s = d.sections[k];
            if (s.tune.empty() || s.tune[0] == '=' || s.tune[0] == '^') continue;
            Rng tuneRng(d.seed * 131 + k);
            tunes[k] = melody(harmonyOf(s.chords, rules.grid.bar()), tuneKeyOf(s), rules.grid,
                              tuneSpec(s), tuneRng);
            tunes[k] = phrased(tunes[k], tuneRng);
        }
        for (std::size_t k = 0; k < d.sections.size(); ++k) {
            const Section& s = d.sections[k];
            if (s.tune.empty() || s.tune[0] != '=') continue;
            const Line& quoted = tunes[static_cast<std::size_t>(sectionIndex(s.tune.substr(1)))];
            const Harmony h = harmonyOf(s.chords, rules.grid.bar());
            tunes[k] = fitToChords(augmented(quoted, 0, h.rows / 2, 2), h, rules.grid.rowsPerBeat);
        }
        for (std::size_t k = 0; k < d.sections.size(); ++k) {
            const Section& s = d.sections[k];
            if (s.tune.empty() || s.tune[0] != '^') continue;
            const Section& from = liftedFrom(s);
            tunes[k] = transpose(tunes[static_cast<std::size_t>(sectionOf(from))],
                                 keyShift(keyOf(from).root, keyOf(s).root));
        }
    }

    // A section whose tune is another's lifted into its key ("^name") is phrased as that one.
    const Section& liftedFrom(const Section& s) const {
        if (s.tune.empty() || s.tune[0] != '^') return s;
        return d.sections[static_cast<std::size_t>(sectionIndex(s.tune.substr(1)))];
    }

    // A tune as the style phrases it (jazz-funk's approach notes and pushed repeats).
    Line phrased(const Line& tune, Rng& r) const {
        if (rules.approachNotes <= 0 && rules.pushedRepeats <= 0) return tune;
        return jazzLine(tune, rules.grid, rules.approachNotes, rules.pushedRepeats,
                        rules.melody.high, r);
    }

    // The tune of a section at its n-th hearing: the first as written; a return keeps its
    // opening and answers it anew.
    Line tuneAt(int section, int occurrence) {
        const Section& s = d.sections[static_cast<std::size_t>(section)];
        const Line& first = tunes[static_cast<std::size_t>(section)];
        if (occurrence == 0 || first.empty() || s.tune[0] == '=') return first;
        Rng answerRng(d.seed * 977 + static_cast<std::uint64_t>(section * 16 + occurrence));
        const Harmony h = harmonyOf(s.chords, rules.grid.bar());
        const Line answer = phrased(
            melody(h, tuneKeyOf(s), rules.grid, tuneSpec(liftedFrom(s)), answerRng), answerRng);
        return answered(first, answer, s.keepBars > 0 ? s.keepBars * rules.grid.bar() : h.rows / 2);
    }

    Fill fillInto(const Slot& slot, const Slot* next, int occurrence) const {
        const Section& s = d.sections[static_cast<std::size_t>(slot.section)];
        if (s.kind == Kind::Build) return Fill::Build;
        if (!next) return s.kind == Kind::Outro ? Fill::Stop : Fill::Toms;
        if (next->section == slot.section && next->part > slot.part)
            return occurrence % 2 ? Fill::SnareRoll : Fill::None;
        const Section& n = d.sections[static_cast<std::size_t>(next->section)];
        if (n.kind == Kind::Chorus || n.kind == Kind::Drop) return Fill::SnareRoll;
        if (n.kind == Kind::Breakdown || n.kind == Kind::Outro) return Fill::Stop;
        return Fill::Toms;
    }

    void drums(Writer& w, const Section& s, int energy, Fill fill, int part, int occurrence,
               int bars) {
        const bool first = part == 0;
        const Grid& g = rules.grid;
        if (rules.swingKit) {
            SwingKit k{drumKit.crash.instrument ? drumKit.crash : drumKit.hat,
                       drumKit.snare,
                       drumKit.kick,
                       drumKit.hat,
                       ch.hats,
                       ch.drums,
                       ch.feet >= 0 ? ch.feet : ch.drums};
            swingDrums(w, g, k, bars, energy + (part + occurrence) % 2 * (energy >= 2), fill,
                       first && s.kind != Kind::Intro, rng);
            return;
        }
        if (s.kind == Kind::Breakdown && rules.bareBreakdowns) {
            // The kit drops to soft off-beat hats; a snare roll leads out where one is due.
            std::string offbeats(static_cast<std::size_t>(g.bar()), '.');
            for (int beat = 0; beat < g.beatsPerBar; ++beat)
                offbeats[static_cast<std::size_t>(beat * g.rowsPerBeat + g.rowsPerBeat / 2)] = '4';
            drumBars(w, ch.hats, g, 0, bars, drumKit.hat, offbeats);
            if (fill == Fill::SnareRoll || fill == Fill::Build)
                roll(w, ch.drums, drumKit.snare, (bars - 1) * g.bar() + g.bar() / 2, bars * g.bar(),
                     std::max(1, g.rowsPerBeat / 2), 24, 56);
            return;
        }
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
        const int thickness =
            std::clamp(energy - 2 + rules.grooveLift + (part + occurrence) % 2, 0, 2);
        // Patterns shorter than a phrase take their place in it, each section its own phrase.
        const int phraseBar =
            barsPerPattern() < 4 ? sectionOf(s) * 4 + (part * barsPerPattern()) % 4 : 0;
        Kit k = drumKit;
        if (kit.clap && energy >= 3) k.snare = {kit.clap, 48}; // handclaps in the choruses
        const Groove style = rules.chorusGroove >= 0 && energy >= 3
                                 ? static_cast<Groove>(rules.chorusGroove)
                                 : rules.groove;
        groove(w, g, k, style, 0, bars, thickness, fill, phraseBar);
        if (rules.swingTicks > 0) swingHats(w, ch.hats, kit.hat, g, rules.swingTicks, 2);
        if (rules.movingGhosts)
            movingGhosts(w, g, ch.drums, drumKit.snare,
                         static_cast<int>(song.module.patterns.size()) - 1);
        if (first && energy >= 3) crash(w, drumKit, 0, 52);
        if (ch.hands >= 0 && kit.hand)
            handDrums(w, g, ch.hands, drumKit.tomHigh, drumKit.tomLow, bars, energy);
        if (s.kind == Kind::Build) {
            // The build's last beat rattles: the snare retriggers every two ticks.
            const int row = bars * g.bar() - g.rowsPerBeat;
            for (int r = row; r < bars * g.bar(); r += std::max(1, g.rowsPerBeat / 2))
                if (w.hasNote(r, ch.drums)) {
                    if (rules.swellingRetrig)
                        w.effect(r, ch.drums, fx::Retrigger, 0x92);
                    else
                        w.extended(r, ch.drums, fx::Retrig, 2);
                }
        }
    }

    void chordsPart(Writer& w, const Harmony& h, int energy, int section) {
        const Grid& g = rules.grid;
        if (const Section& s = d.sections[static_cast<std::size_t>(section)];
            !s.chordVoice.empty()) {
            // The section's own chord colour.
            const auto set = chordSetNamed.find(s.chordVoice);
            if (set == chordSetNamed.end() && !strumSet.major)
                refuse(d, "no whole chords are named \"" + s.chordVoice + "\"");
            chordVoice(w, ch.chords[0], set != chordSetNamed.end() ? set->second : strumSet,
                       set == chordSetNamed.end(), h, g, rules.chordLow, s.chordRhythm, energy);
            return;
        }
        if (keySet.major7) {
            // Seventh chords in single samples, a figure a bar.
            chordKeys(w, ch.chords[0], keySet, h, g, rules.chordLow, rules.compFigures,
                      energy <= 1 ? rules.quietChordVolume : rules.chordVolume,
                      d.sections[static_cast<std::size_t>(section)].kind, rng);
            return;
        }
        if (chordPads.minor) {
            // Whole chords on one channel, held through each change.
            chordHits(w, ch.chords[0], chordPads, h, g, rules.chordLow - 12, "",
                      energy <= 1 ? 30 : 38);
            return;
        }
        Comp comp = rules.comp;
        if (comp == Comp::Rhythm && energy <= 1) comp = Comp::Held;
        if (ch.chords.size() == 1 && (comp == Comp::Held || comp == Comp::Rhythm))
            comp = Comp::Arpeggio;
        switch (comp) {
        case Comp::Arpeggio: arpeggioChords(w, ch.chords[0], chordsIns, h, rules.chordLow); break;
        case Comp::ChordHits:
            chordHits(w, ch.chords[0], chordSet, h, g, rules.chordLow,
                      energy <= 1 ? std::string() : rules.compRhythm, energy <= 1 ? 36 : 44);
            break;
        case Comp::OomPah: oomPah(w, ch.chords[0], chordsIns, h, g, rules.chordLow); break;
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
            if (rules.comp == Comp::Rhythm && !rules.compFigures.empty()) {
                ChordPart figured = chordPart(ch.chords, chordsIns, rules.chordLow, rules.chordHigh,
                                              energy <= 1   ? 28
                                              : energy == 2 ? 34
                                                            : 38);
                figured.strumTicks = rules.strumTicks;
                voicing[static_cast<std::size_t>(section)] =
                    comping(w, h, g, figured, rules.compFigures, rng,
                            voicing[static_cast<std::size_t>(section)]);
                break;
            }
            ChordPart part = chordPart(ch.chords, chordsIns, rules.chordLow, rules.chordHigh,
                                       energy <= 1                     ? rules.quietChordVolume
                                       : rules.chordVolume != NoVolume ? rules.chordVolume
                                                                       : rules.compVolume);
            if (comp == Comp::Rhythm) part.rhythm = rules.compRhythm;
            // A rhythm of the energy's own, where the style gives one.
            if (comp == Comp::Rhythm &&
                !rules.compRhythms[static_cast<std::size_t>(energy)].empty())
                part.rhythm = rules.compRhythms[static_cast<std::size_t>(energy)];
            part.strumTicks = rules.strumTicks;
            voicing[static_cast<std::size_t>(section)] =
                chords(w, h, g, part, voicing[static_cast<std::size_t>(section)]);
            if (comp == Comp::Rhythm && rules.compCut > 0) chop(w, ch.chords, rules.compCut);
            break;
        }
        }
    }

    void leadPart(Writer& w, const Line& sung, int voice, bool soloing = false) {
        const Grid& g = rules.grid;
        Line line = sung;
        if (soloing && soloStruck)
            for (Note& n : line)
                n = {n.row, n.length, n.pitch, n.volume};
        // A sound other than the lead (a solo turn) is let go by a key-off.
        // A struck soloist given a section lets its notes ring, as it does on its own.
        const bool rings = voice == solo && soloStruck;
        place(w, ch.lead, soloing ? solo : voice, line,
              voice == lead ? rules.leadRelease
              : rings       ? Release::Ring
                            : Release::KeyOff);
        if (rules.leadVibrato > 0) singLongNotes(w, ch.lead, line, g, rules.leadVibrato);
        if (rules.fadingVibrato) {
            // Held notes tremble (the volume column's vibrato), then fade as they tremble.
            for (const Note& n : line) {
                if (n.length < 2 * g.rowsPerBeat) continue;
                w.volume(n.row + 1, ch.lead, vc::vibratoSpeed(5));
                w.volume(n.row + 2, ch.lead, vc::vibratoDepth(2));
                for (int r = n.row + 3; r < n.row + n.length && r < w.rows(); ++r)
                    if (!w.hasNote(r, ch.lead)) w.effect(r, ch.lead, fx::VibratoSlide, 0x01);
            }
        }
        if (rules.flicks) {
            // A note of a beat or so flicks up an octave and back on its second row.
            for (const Note& n : line)
                if (n.length >= g.rowsPerBeat - 1 && n.length < 2 * g.rowsPerBeat &&
                    !w.hasEffect(n.row + 1, ch.lead) && !w.hasNote(n.row + 1, ch.lead))
                    w.effect(n.row + 1, ch.lead, fx::Arpeggio, 0x0C);
        }
        // The soloist's motor runs wherever it plays, a solo turn or a section given to it.
        if (const std::uint8_t motor = soloing || voice == solo ? soloTremolo : leadTremolo;
            motor > 0) {
            if (!line.empty()) w.extended(0, ch.lead, fx::TremoloControl, 0); // a sine motor
            // The motor is heard on the notes held a beat or longer.
            for (const Note& n : line)
                for (int r = n.row + 1;
                     n.length >= g.rowsPerBeat && r < n.row + n.length && r < w.rows(); ++r)
                    if (!w.hasNote(r, ch.lead)) w.effect(r, ch.lead, fx::Tremolo, motor);
            // A ringing soloist's motor turns through every note and its ring, up to the next.
            for (std::size_t k = 0; rings && k < line.size(); ++k) {
                const Note& n = line[k];
                const int next = k + 1 < line.size() ? line[k + 1].row : w.rows();
                for (int r = n.row + 1; r < next && r < w.rows(); ++r)
                    if (!w.hasNote(r, ch.lead) && !w.hasEffect(r, ch.lead))
                        w.effect(r, ch.lead, fx::Tremolo, motor);
            }
        }
        if (rules.falls && !soloing) falls(w, ch.lead, line, g.rowsPerBeat, g.rowsPerBeat / 3);
        if (rules.bends) bends(w, ch.lead, line, key, g.rowsPerBeat);
        if (rules.columnSlides) scoops(w, ch.lead, line);
        if (rules.vibratoFades) fadeLongNotes(w, ch.lead, line, g);
        if (rules.legatoGlide > 0) glideLegato(w, ch.lead, line, rules.legatoGlide);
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
        if (ch.texture >= 0 && slot.part == 0 && (index == 0 || energy <= 1) &&
            (!textureOnLead || s.tune.empty()))
            w.note(0, ch.texture, 48, textureIns, 40);
        if (swellIns && ch.counter >= 0 && next && slot.part + 1 == partsOf(s) &&
            (s.kind == Kind::Intro || s.kind == Kind::Breakdown))
            w.note(h.rows - g.rowsPerBeat, ch.counter, 48, swellIns, 30);

        if (s.drumBreak) {
            drumBreak(w, g, drumKit, h, bars, fillInto(slot, next, slot.occurrence), ch.bass, bass,
                      rules.bassLow, ch.chords[0], chordsIns, rules.chordLow);
            finish(w, s, slot, next);
            return;
        }
        if (ch.drums >= 0)
            drums(w, s, energy, fillInto(slot, next, slot.occurrence), slot.part, slot.occurrence,
                  bars);
        if (d.drums.kickAndNoise) cutNoiseHats(w, ch.hats, kit.hat, kit.hatPitch);
        if (ch.brk >= 0 && (energy > 0 || slot.part > 0)) {
            // The break: in a bare section from its second pattern, quieter in quiet sections.
            breakChops(w, ch.brk, breakIns, g, bars, energy, slot.part + 2 * slot.occurrence,
                       energy <= 1 ? d.drums.breakVolume * 2 / 3 : d.drums.breakVolume);
        }
        if (ch.drums >= 0 && kit.tom && rules.tomPortaDown > 0)
            fallingToms(w, ch.drums, kit.tom, rules.tomPortaDown);
        const BassStyle bassStyle = rules.bass[static_cast<std::size_t>(energy)];
        if (!s.bassVoice.empty())
            place(w, ch.bass, soundNamed(s.bassVoice),
                  bassLine(h, g, BassStyle::Whole, rules.melody.low - 12, key, rng, 24),
                  Release::KeyOff);
        else if (rules.acidBass)
            acidLine(w, ch.bass, bass, h, rules.bassLow, acid, energy);
        else if (rules.bassCutTicks > 0)
            place(w, ch.bass, bass, bassLine(h, g, bassStyle, rules.bassLow, keyOf(s), rng),
                  Release::Cut, rules.bassCutTicks);
        else
            place(w, ch.bass, bass,
                  rules.bassFigure.empty() ? bassLine(h, g, bassStyle, rules.bassLow, keyOf(s), rng)
                                           : figureBass(h, g, rules.bassFigure, rules.bassLow),
                  rules.bassCut && energy >= 3 ? Release::Cut
                  : rules.bassRings            ? Release::Ring
                                               : Release::KeyOff);
        if (s.bassSofter > 0)
            for (int r = 0; r < h.rows; ++r)
                if (w.hasNote(r, ch.bass)) w.extended(r, ch.bass, fx::FineVolumeDown, s.bassSofter);
        if (ch.guitarChops >= 0)
            guitarChops(w, ch.guitarChops, guitarChopsIns, h, g, rules.chordLow - 12,
                        energy == 0 ? "9.....6...6....." : "9..6..6...6.6.6.");
        if (!ch.stabs.empty() && energy >= 3)
            stabs(w, ch.stabs, stabsIns, h, g, rules.melody.low + 3, rules.melody.low + 15,
                  "......9.......9.");
        chordsPart(w, h, energy, slot.section);
        // A chords sound with a motor shimmers through its held chords in quiet sections.
        for (const int c : ch.chords)
            for (int r = 0; chordTremolo > 0 && energy <= 1 && r < w.rows(); ++r)
                if (!w.hasNote(r, c) && !w.hasEffect(r, c))
                    w.effect(r, c, fx::Tremolo, chordTremolo);
        if (ch.tapePad >= 0) {
            // The tape pad holds each chord, quieter in quiet sections, and wobbles.
            chordHits(w, ch.tapePad, tapePads, h, g, rules.chordLow - 12, "",
                      energy <= 1 ? rules.padVolume - 8 : rules.padVolume);
            tapeWobble(w, ch.tapePad, g);
        }
        for (const int c : ch.chords) {
            // Stabs cut short; in a build they retrigger and fade instead, over a riser.
            const bool build = s.kind == Kind::Build && rules.buildRetrigger;
            for (int r = 0; r < w.rows() && (build || rules.chordCut > 0); ++r) {
                if (!w.hasNote(r, c) || w.hasEffect(r, c)) continue;
                if (build)
                    w.effect(r, c, fx::Retrigger, 0x63);
                else
                    w.extended(r, c, fx::NoteCut, rules.chordCut);
            }
        }
        if (s.kind == Kind::Build && riserIns) riser(w, ch.bass, riserIns, g);
        for (const int c : ch.chords)
            unison(w, c, ch.copiesOf(c));
        for (const int voice : ch.chords) {
            for (const int c : ch.withCopies(voice)) {
                if (s.kind == Kind::Breakdown && rules.gateBreakdowns) gate(w, c);
                if (s.kind == Kind::Build && rules.swellBuilds) swell(w, c);
            }
        }
        // One voice of the chords drifts across the field (all of them would spend the bytes).
        if (rules.panDrift && energy >= 2 && !ch.chords.empty()) panDrift(w, ch.chords[0], g);
        if (ch.chops >= 0) chops(w, ch.chops, chopsIns, h, g, energy, slot.part + slot.occurrence);
        // The pads hold the chords wide under everything, quieter in quiet sections: beyond four
        // voices, groups of three, each in a range of its own, so any number of channels can
        // sound.
        const int offsets[] = {0, 7, -5, 12, 3, -9};
        // Up to four voices make one group.
        const std::size_t size = ch.pads.size() <= 4 ? 4 : 3;
        for (std::size_t first = 0; first < ch.pads.size(); first += size) {
            const std::size_t group = first / size;
            const std::vector<int> voices(ch.pads.begin() + static_cast<std::ptrdiff_t>(first),
                                          ch.pads.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                first + size, ch.pads.size())));
            const int shift = offsets[group % 6];
            const int low = rules.padLow > 0 ? rules.padLow : rules.chordLow - 5;
            const int high = rules.padHigh > 0 ? rules.padHigh : rules.chordHigh + 7;
            ChordPart part = chordPart(
                voices, padIns, low + shift, high + shift,
                std::min(rules.padCeiling, (energy <= 1 ? rules.padVolume - 8 : rules.padVolume) -
                                               (group > 0 ? 8 : 0)));
            std::vector<int>& previous =
                padVoicing[static_cast<std::size_t>(slot.section) * 16 + group % 16];
            previous = songgen::chords(w, h, g, part, previous);
            for (const int c : voices)
                if (rules.swellingPads && (s.kind == Kind::Intro || s.kind == Kind::Breakdown))
                    swell(w, c);
            for (const int c : voices)
                unison(w, c, ch.copiesOf(c));
            // The speaker turns under the pad's top voice, where its swirl is heard.
            if (rules.padTremolo && energy == 0)
                for (int r = 0; r < w.rows(); ++r)
                    if (!w.hasNote(r, ch.pads.back()))
                        w.effect(r, ch.pads.back(), fx::Tremolo, rules.padTremolo);
            // Breathing pads let go half a beat before each change and, from a quiet section
            // up, come back in part-way into their swell.
            for (std::size_t k = 0; rules.padBreathes && k < h.changes.size(); ++k) {
                const int change = h.changes[k].first;
                const int end = h.changeAtOrAfter(change + 1);
                for (const int pad : voices) {
                    w.effect(std::max(change, end - g.rowsPerBeat / 2), pad, fx::KeyOff, 2);
                    if (energy >= 1) w.effect(change, pad, fx::EnvelopePosition, 60);
                }
            }
        }
        if (!ch.desks.empty()) {
            const bool louder =
                next && energyOf(d.sections[static_cast<std::size_t>(next->section)].kind) > energy;
            BandCue cue{h, g};
            cue.energy = energy;
            cue.kind = s.kind;
            cue.intoPeak = louder && next->section != slot.section;
            cue.lastPart = slot.part + 1 == partsOf(s);
            cue.part = slot.part;
            cue.bassChannel = ch.bass;
            cue.chordChannel = ch.chords.empty() ? -1 : ch.chords[0];
            cue.low = rules.chordLow;
            cue.high = rules.chordHigh;
            const int start = slot.part * barsPerPattern() * g.bar();
            const Line tune = slice(tuneAt(slot.section, slot.occurrence), start, start + h.rows);
            cue.tune = &tune;
            cue.key = keyOf(s);
            cue.bassLow = rules.bassLow;
            playBand(w, cue, ch.desks, rng);
        }
        const int from = slot.part * barsPerPattern() * g.bar();
        const Line line = slice(tuneAt(slot.section, slot.occurrence), from, from + h.rows);
        const bool soloing = solo && s.kind == Kind::Solo;
        // The sound named for the section sings it; with no tune it plays the chords broken.
        const int turn = s.voiceName.empty() ? 0 : soundNamed(s.voiceName);
        const int voice = turn ? turn : soundOf(s.voice) ? soundOf(s.voice) : lead;
        if (turn && line.empty())
            place(w, ch.lead, turn,
                  arpLine(h, std::max(1, g.rowsPerBeat / 2), ArpShape::UpDown, rules.melody.low,
                          std::min(rules.melody.high, 79), std::max(1, g.rowsPerBeat / 2), 30),
                  Release::Ring);
        leadPart(w, line, voice, soloing);
        if (s.voice != Role::Lead && voice != lead) {
            // A solo turn on another sound: its long notes sing with a vibrato from the
            // volume column (speed, then a depth that deepens).
            for (const Note& n : line) {
                if (n.length < g.rowsPerBeat) continue;
                w.volume(n.row + 1, ch.lead, vc::vibratoSpeed(6));
                w.volume(n.row + 2, ch.lead, vc::vibratoDepth(3));
                if (n.length > 3) w.volume(n.row + 3, ch.lead, vc::vibratoDepth(4));
            }
        }
        if (s.crescendo > 0)
            for (int r = h.rows / 2; r < h.rows; ++r)
                if (w.hasNote(r, ch.lead)) w.extended(r, ch.lead, fx::FineVolumeUp, s.crescendo);
        if (s.talk && talker)
            talk(w, ch.lead, talker, h, g, rules.melody.low + 5,
                 std::min(rules.melody.high - 2, 79), slot.occurrence + slot.part); // ≤ G-6
        if (line.empty() && leadArpIns) {
            // No tune: the arpeggio takes the lead's channel and drifts across the field.
            const ArpShape shape =
                (slot.part + slot.occurrence) % 2 ? ArpShape::UpDown : ArpShape::Up;
            place(w, ch.lead, leadArpIns,
                  arpLine(h, std::max(1, g.rowsPerBeat / 2), shape, rules.chordLow - 2, 79,
                          std::max(1, g.rowsPerBeat / 2), 34),
                  Release::Ring);
            panDrift(w, ch.lead, g);
        }
        if (s.doubled && ch.counter >= 0) {
            doubling(w, ch.counter, counter, line, rules.doublingInterval, 0.5,
                     rules.doublingFinetune, g.rowsPerBeat);
        } else if (soloing) {
            // A soloist plays alone over the rhythm section.
        } else if (!line.empty() && energy >= 3 && ch.counter >= 0) {
            // The chorus gets a second voice a third below.
            Line second = harmonise(line, h, keyOf(s), -2);
            if (rules.plainCounter)
                for (Note& n : second)
                    n = {n.row, n.length, n.pitch, n.volume};
            place(w, ch.counter, counter, second, Release::KeyOff);
        } else if (bells && energy <= 1 && ch.counter >= 0) {
            for (int bar = 0; bar < bars; bar += 2)
                w.note(bar * g.bar(), ch.counter, h.at(bar * g.bar()).nearest(rules.chordHigh + 5),
                       bells, 36);
        }
        unison(w, ch.lead, ch.copiesOf(ch.lead));
        if (!line.empty() && ch.echo >= 0 && ch.echoRight >= 0) {
            stereoEcho(w, ch.lead, ch.echo, ch.echoRight, g.rowsPerBeat * 3 / 4);
        } else if (!line.empty() && ch.echo >= 0 && energy >= rules.echoFrom) {
            echo(w, ch.lead, ch.echo, g.rowsPerBeat * 3 / 4 + 1, 0.45, 40);
            // Every echo note carries the panning: a note with an instrument resets it.
            if (rules.echoPanning >= 0) panEcho(w, ch.echo, rules.echoPanning);
        }
        if (ch.arp >= 0 && arpIns) arpeggio(w, ch.arp, arpIns, h, g, energy, rules.chordLow);
        if (arpOpens) openUp(w, ch.arp);
        if (rules.glitchBreakdowns && s.kind == Kind::Breakdown)
            glitches(w, ch.drums, drumKit.hat, g, slot.part + slot.occurrence);
        if (d.drums.noiseRiser && next && slot.part + 1 == partsOf(s) &&
            (s.kind == Kind::Intro || s.kind == Kind::Breakdown))
            noiseRiser(w, ch.counter, kit.hat, kit.snarePitch + 2, g,
                       s.kind == Kind::Intro ? 2 : 1);
        tempoEdges(w, s, slot.part == 0, followsHalfSpeed(d, s.name), song.facts.speed);
        if (s.kind == Kind::Outro && !next) {
            // The last bars fade.
            for (int r = std::max(0, h.rows - g.bar()); r < h.rows; ++r)
                if (!w.hasNote(r, ch.lead)) w.effect(r, ch.lead, fx::VolumeSlide, 0x02);
        }
        const bool lastPart = slot.part == partsOf(s) - 1;
        if (s.stutter) stutter(w, g, {ch.drums, ch.hats, ch.brk, ch.echo});
        if (s.tapeStop && lastPart) {
            std::vector<int> slowed = {ch.brk, ch.bass, ch.lead, ch.counter, ch.echo};
            slowed.insert(slowed.end(), ch.chords.begin(), ch.chords.end());
            slowed.insert(slowed.end(), ch.pads.begin(), ch.pads.end());
            tapeStop(w, g, {ch.drums, ch.hats}, slowed);
        }
        if (s.tagBars > 0 && lastPart) tag(w, g, s.tagBars, s.tagTimes, ch.chords);
        if (!s.layers.empty()) {
            const std::vector<Layer> layers = layersOf(s.layers);
            keepLayers(w, layerPlaces(), layers,
                       layersPlaying(static_cast<int>(layers.size()), s.layerEvery, slot.part));
            if (rules.layerFills)
                layerFills(w, rules.grid, ch.drums, ch.hats, drumKit.kick, drumKit.open,
                           drumKit.tomHigh, drumKit.tomLow, slot.part);
        }
        if (rules.hatRolls && lastPart && next && next->section != slot.section &&
            ch.hats != ch.drums &&
            energyOf(d.sections[static_cast<std::size_t>(next->section)].kind) >= 3)
            hatRoll(w, ch.hats, drumKit.hat, g);
        finish(w, s, slot, next);
    }

    // Where each part of a layered section sits: its channels, and its drums' instruments.
    LayerPlaces layerPlaces() const {
        LayerPlaces p;
        p.pad = ch.pads;
        for (const int c : ch.chords) {
            const std::vector<int> all = ch.withCopies(c);
            p.pad.insert(p.pad.end(), all.begin(), all.end());
        }
        p.arp = {ch.arp};
        p.bass = {ch.bass};
        p.lead = ch.withCopies(ch.lead);
        for (const int c : {ch.counter, ch.echo, ch.echoRight})
            if (c >= 0) p.lead.push_back(c);
        p.drumChannels = {ch.drums};
        for (const int c : {ch.hats, ch.feet, ch.hands})
            if (c >= 0 && c != ch.drums) p.drumChannels.push_back(c);
        p.kick = {kit.kick};
        p.snare = {kit.snare, kit.clap, kit.tom, kit.hand};
        p.hats = {kit.hat, kit.open, kit.crash, kit.tambourine, kit.perc};
        return p;
    }

    // What a section does at its end: a ritardando, a jump back to the start.
    void finish(Writer& w, const Section& s, const Slot& slot, const Slot* next) {
        if (s.ritardando && slot.part + 1 == partsOf(s)) {
            ritardando(w, rules.grid, song.facts.bpm);
            // Coming home: the bass back in the middle for the last bar.
            w.extended(w.rows() - rules.grid.bar(), ch.bass, fx::CoarsePanning, 8);
        }
        if (s.fadeOut && slot.part + 1 == partsOf(s)) {
            const int quiet = freeEffectChannel(w, w.rows() - 2 * rules.grid.bar());
            fadeOut(w, quiet, rules.grid, 2);
        }
        if (s.dropBeats > 0 && next && slot.part + 1 == partsOf(s)) {
            // The bar is cut short: the next section comes in early.
            const int row = w.rows() - s.dropBeats * rules.grid.rowsPerBeat - 1;
            const int free = freeEffectChannel(w, row);
            if (free >= 0) w.effect(row, free, fx::Break, 0);
        }
        const int last = freeEffectChannel(w, w.rows() - 1);
        if (d.jumpHome && !next && last >= 0)
            w.effect(w.rows() - 1, last, fx::Jump, static_cast<std::uint8_t>(song.facts.restart));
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
        const int budget = d.patternBudget > 0 ? std::min(d.patternBudget, song.facts.patterns)
                                               : song.facts.patterns;
        int spare = budget - distinct;
        if (spare < 0)
            refuse(d, "the sections need " + std::to_string(distinct) + " patterns, not " +
                          std::to_string(song.facts.patterns));
        // A return gets a pattern of its own (a variant) while patterns are left; after that it
        // replays its last variant.
        std::map<std::tuple<int, int, int>, int> made;
        std::map<int, int> variants; // section: variants made so far beyond the first
        std::map<int, int> given;    // section: its returns given patterns of their own
        int granted = 0;             // returns given patterns of their own
        for (std::size_t k = 0; k < slots.size(); ++k) {
            Slot slot = slots[k];
            if (slot.occurrence > 0 && slot.part == 0) {
                const int parts = partsOf(d.sections[static_cast<std::size_t>(slot.section)]);
                const int most = d.sections[static_cast<std::size_t>(slot.section)].variants;
                if (spare >= parts && (d.variants < 0 || granted < d.variants) &&
                    (most < 0 || given[slot.section]++ < most)) {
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
        bool slows = false;
        for (const Section& s : d.sections)
            slows = slows || s.ritardando;
        if (slows) {
            // The song comes back to its own tempo where it starts and where it loops to.
            Writer first{song.module.patterns[song.module.orders.front()]};
            tempoAtStart(first, song.facts.bpm);
            const auto restart = static_cast<std::size_t>(song.facts.restart);
            Writer back{song.module.patterns[song.module.orders[restart]]};
            if (restart != 0) tempoAtStart(back, song.facts.bpm);
        }
    }
};

} // namespace

Song compose(const SongDescription& description) {
    Composer c(description);
    c.key = scaleOf(pitchClass(description.key), description.mode);
    c.ch = layoutFor(c.song.facts.channels, c.rules, description.drums.breakbeat);
    if (hasRole(description, Role::Arp) && !c.ch.pads.empty()) {
        c.ch.arp = c.ch.pads.front();
        c.ch.pads.erase(c.ch.pads.begin());
    } else if (hasRole(description, Role::Arp)) {
        // No channel left over: the arpeggiator takes the counter voice's.
        std::swap(c.ch.arp, c.ch.counter);
    }
    c.tuneKey = c.rules.tuneSteps.empty() ? c.key : Scale{c.key.root, c.rules.tuneSteps};
    // Guitar chops, a texture and stabs take channels of their own from the pads.
    for (const Sound& sound : description.sounds) {
        if (sound.role == Role::GuitarChops && !c.ch.pads.empty()) {
            c.ch.guitarChops = c.ch.pads.back();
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
    // A texture with no channel of its own plays on the lead's channel while the tune rests.
    for (const Sound& sound : description.sounds) {
        if (sound.role != Role::Texture || c.ch.texture >= 0) continue;
        c.ch.texture = c.ch.lead;
        c.textureOnLead = true;
    }
    // A lone lead: the counter voice's channel goes to the pads.
    if (!c.rules.counterVoice && c.ch.counter >= 0) {
        c.ch.pads.push_back(c.ch.counter);
        c.ch.counter = -1;
    }
    for (const Sound& sound : description.sounds) {
        if (sound.timbre != Timbre::TapePad || c.ch.pads.empty()) continue;
        c.ch.tapePad = c.ch.pads.front();
        c.ch.pads.erase(c.ch.pads.begin());
    }
    c.voicing.resize(description.sections.size());
    c.padVoicing.resize(description.sections.size() * 16);
    for (const Sound& sound : description.sounds) {
        if (sound.role != Role::Chops || c.ch.pads.empty()) continue;
        c.ch.chops = c.ch.pads.back();
        c.ch.pads.pop_back();
    }
    c.addSounds();
    // The band's sections take their seats from the channels left over; the pads keep the rest.
    for (const Desk desk : c.rules.band) {
        const auto seats = static_cast<std::size_t>(seatsOf(desk));
        if (c.ch.pads.size() < seats) break;
        BandDesk seated;
        seated.desk = desk;
        seated.channels.assign(c.ch.pads.begin(),
                               c.ch.pads.begin() + static_cast<std::ptrdiff_t>(seats));
        c.ch.pads.erase(c.ch.pads.begin(), c.ch.pads.begin() + static_cast<std::ptrdiff_t>(seats));
        const auto own = c.deskSounds.find(desk);
        const bool strings = desk == Desk::ChordEcho || desk == Desk::Fanfare ||
                             desk == Desk::Divisi || desk == Desk::Cellos;
        seated.instrument = own != c.deskSounds.end()                       ? own->second
                            : desk == Desk::BassOctave || desk == Desk::Sub ? c.bass
                            : strings                                       ? c.chordsIns
                                                                            : c.lead;
        // An echo answers from the other side of the field.
        for (const Sound& sound : description.sounds)
            if ((own == c.deskSounds.end() && sound.role == Role::Chords) ||
                (sound.role == Role::Band && sound.desk == desk))
                seated.panning = std::min(255, 256 - sound.panning);
        c.ch.desks.push_back(seated);
    }
    if (description.emptyLoopedSlot > 0) {
        xmw::Sample empty;
        empty.loop = xmw::Loop::Forward;
        empty.name = "(empty)";
        while (static_cast<int>(c.song.module.instruments.size()) < description.emptyLoopedSlot - 1)
            addInstrument(c.song, xmw::Instrument{});
        addInstrument(c.song, instrumentOf(empty, "(empty)"));
    }
    if (c.rules.acidBass) {
        Rng acidRng(description.seed * 7 + 9);
        c.acid = acidPhrase(acidRng);
    }
    c.writeTunes();
    c.arrange();
    addSparePatterns(c.song);
    c.song.mixGain = description.mixGain;
    return std::move(c.song);
}

} // namespace songgen
