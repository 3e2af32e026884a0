// "Cathedral of Glass": a cinematic piece in D minor for thirty-two channels: a solo violin and
// its echo over strings, choir, horns, piano, harp, celesta, a pulsing ostinato and timpani.
// String tremolo is played with tremor, the choir re-enters mid-envelope (set envelope
// position) and lets go early (key-off with a delay), and the coda fades the whole orchestra
// with global volume slides, restored when the piece begins again.
#include "composer/compose.h"
#include "drum_sounds.h"
#include "instrument.h"
#include "songs.h"

namespace songgen {

namespace {

// The base look for the string-family builders here: the strings sound uses it as is, while
// violin, choirVoices and glassPad copy it and change only some fields. A change here reaches
// every one of them wherever it is not overridden, for example the cutoff of 6, which none of them
// resets.
PadLook stringsLook() {
    PadLook look;
    look.period = 64;
    look.loopCycles = 48;
    look.voices = 3;
    look.spread = 18;
    look.cutoff = 6;
    look.attack = 0.35;
    look.release = 0.8;
    look.volume = 30;
    look.bits = 16;
    look.name = "strings";
    return look;
}

// A single voice with one loop cycle at period 32 gives a short, thin sample, unlike the
// three-voice, 48-cycle section. Spread, cutoff, release and volume still come from stringsLook.
xmw::Instrument violin(const Target& t, Rng& rng) {
    PadLook look = stringsLook();
    look.period = 32;
    look.voices = 1;
    look.loopCycles = 1;
    look.attack = 0.08;
    look.bits = 8;
    look.name = "solo violin";
    return strings(t, look, rng);
}

// Swaps the waveform for the choir partials and lengthens the loop to 96 cycles. Attack and
// release are slower than in stringsLook. It keeps three voices and the volume of 30 from
// stringsLook.
xmw::Instrument choirVoices(const Target& t, Rng& rng) {
    PadLook look = stringsLook();
    look.period = 48;
    look.loopCycles = 96;
    look.shape = Shape::Custom;
    look.partials = choirPartials();
    look.spread = 12;
    look.attack = 1.0;
    look.release = 1.2;
    look.bits = 8;
    look.name = "choir";
    return choir(t, look, rng);
}

// The glass pad breathes (a looping volume envelope) and drifts across the field (a looping
// panning envelope).
xmw::Instrument glassPad(const Target& t, Rng& rng) {
    // The glass pad starts from stringsLook, so its cutoff and release match the strings. The two
    // envelopes below replace the volume and panning envelopes that pad() built.
    PadLook look = stringsLook();
    look.period = 32;
    look.loopCycles = 64;
    look.voices = 2;
    look.spread = 14;
    look.shape = Shape::Triangle;
    look.attack = 0.6;
    look.bits = 8;
    look.volume = 22;
    look.name = "glass";
    xmw::Instrument glass = pad(t, look, rng);
    EnvelopeSpec breathe;
    // loopStart and loopEnd index points. After the one-time rise from 0 to 48, the level cycles
    // 48, 26, 48 every 1.6 time units and never falls back to silence.
    breathe.points = {{0.0, 0}, {0.8, 48}, {1.6, 26}, {2.4, 48}};
    breathe.loopStart = 1;
    breathe.loopEnd = 3;
    glass.volume = envelope(breathe, t.tps);
    EnvelopeSpec drift;
    // The loop covers all four points. The first and last are both 32, so each pass of 4.5 time
    // units joins without a jump while the pan swings between 56 and 8.
    drift.points = {{0.0, 32}, {1.5, 56}, {3.0, 8}, {4.5, 32}};
    drift.loopStart = 0;
    drift.loopEnd = 3;
    glass.panning = envelope(drift, t.tps);
    return glass;
}

} // namespace

Song song14() {
    SongDescription d =
        describe(14, {"Cathedral of Glass", "D minor", "cinematic orchestral",
                      "prelude, theme ×2, development, choir interlude, climax ×2, coda"});
    d.key = "D";
    d.mode = Mode::Minor;
    d.style = Style::Orchestral;
    d.seed = 1401;
    // Thirteen sounds, eight of them with Role::Band, which are told apart only by their desk. The
    // strings also cover Role::Counter. The lead, choir, harp, glass and timpani come from their
    // own build functions rather than from the timbre alone.
    d.sounds = {
        {.role = Role::Lead,
         .timbre = Timbre::Strings,
         .look = {32, 30, "solo violin", 8},
         .panning = 150,
         .build = violin},
        {Role::Bass, Timbre::Finger, {160, 50, "contrabass", 8, 0.2}, 128, 2.0},
        {.role = Role::Chords,
         .timbre = Timbre::Strings,
         .look = {64, 30, "strings", 16},
         .panning = 112,
         .build = [](const Target& t, Rng& rng) { return strings(t, stringsLook(), rng); },
         .alsoPlays = {Role::Counter}},
        {.role = Role::Pad,
         .timbre = Timbre::Pad,
         .look = {48, 30, "choir", 8},
         .panning = 128,
         .build = choirVoices},
        {.role = Role::Band,
         .timbre = Timbre::Brass,
         .look = {24, 36, "horns", 8, 0.15},
         .panning = 160,
         .decay = 2,
         .desk = Desk::Horns},
        {.role = Role::Band,
         .timbre = Timbre::Piano,
         .look = {64, 36, "piano", 8, 0.3},
         .panning = 100,
         .decay = 2.0,
         .pitch = 55,
         .desk = Desk::Piano},
        {.role = Role::Band,
         .timbre = Timbre::MusicBox,
         .look = {24, 30, "celesta", 8, 0.1, 0, 0, 96},
         .panning = 190,
         .decay = 1.4,
         .desk = Desk::Celesta},
        {.role = Role::Band,
         .timbre = Timbre::Pluck,
         .look = {32, 26, "pulse", 8, 0.06},
         .panning = 90,
         .decay = 0.3,
         .desk = Desk::Ostinato},
        {.role = Role::Band,
         .timbre = Timbre::SubBass,
         .look = {128, 48, "sub", 8},
         .desk = Desk::Sub},
        {.role = Role::Swell,
         .timbre = Timbre::Riser,
         .look = {0, 24, "swell", 8},
         .elasticFrames = 2000,
         .elasticWeight = 0.5},
        {.role = Role::Band,
         .timbre = Timbre::Nylon,
         .look = {32, 32, "harp", 8},
         .panning = 64,
         .build =
             [](const Target& t, Rng& rng) {
                 // The look passed here repeats the sound's own look, so the two must be edited
                 // together.
                 return guitar(t, {32, 32, "harp", 8}, 0.4, rng);
             },
         .desk = Desk::Harp},
        {.role = Role::Band,
         .timbre = Timbre::Pad,
         .look = {32, 22, "glass", 8},
         .build = glassPad,
         .desk = Desk::Glass},
        {.role = Role::Band,
         .timbre = Timbre::Pad,
         .look = {0, 60, "timpani", 8},
         .build =
             [](const Target& t, Rng& rng) {
                 // The 60 and the name repeat the look's second field and name, so keep them in
                 // step when changing either.
                 return drum(t, tomWave(t.drumRate, 55, 0.32, rng), 60, "timpani");
             },
         .desk = Desk::Timpani},
    };
    d.drums.kick.startHz = 110;
    d.drums.kick.endHz = 40;
    d.drums.kick.decay = 0.22;
    d.drums.kick.drive = 1.6;
    d.drums.snare.toneHz = 170;
    d.drums.snare.noiseDecay = 0.25;
    d.drums.snare.snap = 0.7;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.5;
    d.drums.kickVolume = 56;
    d.drums.snareVolume = 44;
    d.drums.hatVolume = 22;
    d.drums.toms = true;
    d.drums.tomHz = 90;
    d.drums.tomDecay = 0.2;
    d.drums.crashFrames = 3000;
    d.drums.crashBell = 0.3;
    d.drums.crashVolume = 24;
    // Each voiceName must match a look name in d.sounds exactly: "celesta" and "horns". The
    // interlude and coda take the theme's tune through "=theme" instead of writing their own.
    d.sections = {
        {.name = "prelude",
         .kind = Kind::Intro,
         .chords = "Dm Bb F C Dm Bb Gm A",
         .tune = "",
         .voiceName = "celesta"},
        {"theme", Kind::Verse, "Dm Bb Gm A Dm Bb C F", "A A' A c"},
        // The development: the horns take the tune over tremolo strings.
        {.name = "develop",
         .kind = Kind::Bridge,
         .chords = "Gm Bb Dm A Gm Bb Dm A",
         .tune = "B B' C c",
         .voiceName = "horns"},
        // The choir's interlude: the theme slowed down, on the celesta.
        {.name = "interlude",
         .kind = Kind::Breakdown,
         .chords = "Dm Bb C F Dm Bb Gm A",
         .tune = "=theme",
         .voiceName = "celesta"},
        {"climax", Kind::Chorus, "Bb C Dm Dm Gm Bb A A", "D D' E e"},
        {.name = "coda",
         .kind = Kind::Outro,
         .chords = "Bb Gm A Dm Bb Gm A Dm",
         .tune = "=theme",
         .fadeOut = true},
    };
    // Fourteen orders use all six sections. The climax is played four times, theme and interlude
    // three times each, and the coda, which fades out, comes last.
    d.form = {"prelude", "theme",   "theme",     "develop", "interlude", "climax",    "climax",
              "theme",   "develop", "interlude", "climax",  "climax",    "interlude", "coda"};
    d.patternBudget = 12;
    d.mixGain = 0.624;
    return compose(d);
}

} // namespace songgen
