/*
 * Builds a keyboard's seventh chords as single-sample instruments and comps them on one channel.
 * The same look serves every chord kind, differing only in name and chord; comping picks a bar
 * figure per bar, then strikes any chord change left unmet, and a final pass shapes the notes by
 * the section's kind.
 */
#include "composer/chord_keys.h"

#include "presets.h"

namespace songgen {

namespace {

// One cycle of the whole chord, as electric-piano partials.
PadLook keysLookOf(const ToneLook& look) {
    PadLook p;
    p.period = look.period;
    p.loopCycles = 1;
    p.voices = 1;
    p.volume = look.volume;
    p.bits = look.bits;
    p.name = look.name;
    return p;
}

} // namespace

xmw::Instrument chordKeysInstrument(const Target& t, const Sound& sound, Rng& rng) {
    return keysChord(t, keysLookOf(sound.look), ChordKind::Major7, sound.decay, rng);
}

ChordSamples addChordKeys(Song& song, const Target& t, const Sound& sound, Rng& rng) {
    ChordSamples set;
    PadLook p = keysLookOf(sound.look);
    // The one look is renamed before each build, so each instrument carries its own suffix.
    const auto add = [&](ChordKind kind, const char* suffix) {
        p.name = sound.look.name + suffix;
        return addInstrument(song, panned(keysChord(t, p, kind, sound.decay, rng), sound.panning));
    };
    set.major7 = add(ChordKind::Major7, " maj7");
    set.minor7 = add(ChordKind::Minor7, " m7");
    // Minor triads share the minor-seventh instrument, so three instruments fill four slots.
    set.minor = set.minor7;
    set.major = add(ChordKind::Dominant7, " 7");
    return set;
}

void chordKeys(Writer& w, int channel, const ChordSamples& set, const Harmony& h, const Grid& g,
               int low, const std::vector<std::string>& figures, int volume, Kind kind, Rng& rng) {
    // Volume 32 gives a gain of 0.5; NoVolume leaves the digits at full strength.
    const double gain = volume == NoVolume ? 1.0 : volume / 64.0;
    int last = -1;
    for (int b = 0; b < h.rows / g.bar(); ++b) {
        // Quiet sections hold a chord a bar; the others pick a figure.
        std::string figure = "9";
        if (kind != Kind::Intro && !figures.empty()) {
            int pick = rng.below(static_cast<int>(figures.size()));
            // A repeat moves to the next figure, wrapping; with one figure it is always 0, so it
            // plays every bar.
            if (pick == last) pick = (pick + 1) % static_cast<int>(figures.size());
            last = pick;
            figure = figures[static_cast<std::size_t>(pick)];
        }
        const auto steps = static_cast<int>(figure.size());
        for (int i = 0; i < steps; ++i) {
            const char c = figure[static_cast<std::size_t>(i)];
            // Only the digits 1 to 9 strike; any other character rests.
            if (c < '1' || c > '9') continue;
            // With an intro's one-step "9" this is the bar's first row, so the chord sounds once a
            // bar.
            const int row = b * g.bar() + i * g.bar() / steps;
            const ChordNote n = chordSample(set, h.at(row), low);
            w.note(row, channel, n.pitch, n.instrument, digitVolume(c, gain));
        }
    }
    // Every chord is heard.
    for (const auto& [row, chord] : h.changes) {
        bool met = false;
        // Looks from the change up to the next one (or the pattern's end) for any note already on
        // the channel.
        for (int r = row; r < h.changeAtOrAfter(row + 1) && !met; ++r)
            met = w.hasNote(r, channel);
        if (!met) {
            const ChordNote n = chordSample(set, chord, low);
            w.note(row, channel, n.pitch, n.instrument, digitVolume('7', gain));
        }
    }
    // Runs after every hit is written, so the breakdown's cuts reach the extra change hits too.
    for (int b = 0; b < h.rows / g.bar(); ++b) {
        const int start = b * g.bar();
        switch (kind) {
        case Kind::Intro: w.extended(start + g.rowsPerBeat, channel, fx::FineVolumeUp, 3); break;
        case Kind::Breakdown:
            for (int r = start; r < start + g.bar(); ++r)
                if (w.hasNote(r, channel)) w.extended(r, channel, fx::NoteCut, 4);
            break;
        case Kind::Outro:
            // Only the second half of the bars fades: with four bars, bars 2 and 3.
            if (b >= h.rows / g.bar() / 2)
                w.extended(start + 2 * g.rowsPerBeat, channel, fx::FineVolumeDown, 4);
            break;
        default: break;
        }
    }
}

} // namespace songgen
