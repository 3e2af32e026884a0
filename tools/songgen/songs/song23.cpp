// "Long Division": progressive electronica in B minor on ten channels, sixty-four orders long.
// Layers arrive one by one (pad, arpeggio, kick, bass, a lead teasing its phrase, hats), the
// snare comes in with the first theme, a breakdown strips back to bells, the arpeggio and
// stuttering glitches, a second theme climbs, the build comes round again into the first theme,
// and the outro takes the layers away under the first theme slowed, until only the pad is left
// to start over. Returning themes keep two bars and answer them anew.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song23() {
    SongDescription d = describe(23, {"Long Division", "B minor", "progressive electronica",
                                      "layered build, theme A, breakdown, theme B, climax, "
                                      "layered outro"});
    d.key = "B";
    d.mode = Mode::Minor;
    d.style = Style::Progressive;
    d.seed = 2301;
    Sound arp{Role::Arp, Timbre::Opening, {32, 30, "evolving arp", 8}, 84};
    arp.elasticFrames = 8000;
    arp.elasticWeight = 0.8;
    d.sounds = {
        {Role::Lead, Timbre::Saw, {32, 36, "lead", 8, 0.04}, 150},
        {Role::Bass, Timbre::SynthBass, {128, 58, "bass", 8, 0.15}, 128},
        {Role::Chords, Timbre::Pad, {48, 30, "pad", 8, 1.0}, 128},
        arp,
        {Role::Bells, Timbre::Bell, {32, 30, "bells", 8, 0.2}, 190, 2.4},
    };
    d.drums.kick.startHz = 140;
    d.drums.kick.endHz = 46;
    d.drums.kick.decay = 0.3;
    d.drums.kick.drive = 1.7;
    d.drums.snare.noiseDecay = 0.2;
    d.drums.snare.snap = 0.75;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.6;
    d.drums.kickVolume = 64;
    d.drums.snareVolume = 44;
    d.drums.hatVolume = 24;
    d.drums.toms = true;
    d.drums.tomHz = 120;
    d.drums.tomDecay = 0.2;
    d.drums.crashFrames = 6000;
    const std::string themeA = "Bm G D A Em G Bm F#";
    const std::string themeB = "G A F#m Bm Em A D F#";
    d.sections = {
        // One layer more every pattern (two bars): a pad, then the arpeggio, the kick...; the
        // kick-only bars move from pattern to pattern (the progressive style's layer fills).
        {.name = "rise",
         .kind = Kind::Verse,
         .chords = "Bm G D A Bm G D A Em G Bm F#",
         .tune = "E E' F f",
         .layers = "pad arp kick bass lead hats snare",
         .layerEvery = 1},
        {.name = "A", .kind = Kind::Chorus, .chords = themeA, .tune = "A A' B b", .keepBars = 2},
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = themeB + " " + themeB,
         .tune = "=B",
         .voiceName = "bells"},
        // The second theme climbs.
        {.name = "B",
         .kind = Kind::Drop,
         .chords = themeB,
         .tune = "C C' D d",
         .low = 59,
         .high = 76,
         .keepBars = 2},
        // The layers leave, the last to come first, down to the pad; the lead sings the first
        // theme slowed for as long as it lasts (eight patterns).
        {.name = "outro",
         .kind = Kind::Outro,
         .chords = "Bm G D A Em G Bm F# Bm G D A Em G Bm F# Bm G D A Bm G D A",
         .tune = "=A",
         .layers = "pad arp kick lead bass hats snare",
         .layerEvery = -2},
    };
    d.form = {"rise", "A", "A", "breakdown", "B", "B", "breakdown", "rise", "A", "A", "outro"};
    d.mixGain = 0.977;
    return compose(d);
}

} // namespace songgen
