// Temporary stand-ins while the songs are being written.
#include "parts.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

// Builds a song with every declared pattern filled at 16 rows, a hat and a bass instrument, and a
// noise sample as its elastic instrument so buildImage can size the image.
Song sketch(int image) {
    Song s = songFor(image, {"sketch", "C major", "-", "-"});
    const ImageFacts& f = s.facts;
    Rng rng(static_cast<std::uint64_t>(image));
    const Target t = targetFor(f.bpm, !f.linear, false, 11025);
    const int drums = addInstrument(s, drum(t, hatWave(t.drumRate, 0.05, 0.5, rng), 40, "hat"));
    const int bass = addInstrument(s, subBass(t, {64, 48, "bass"}));
    const Grid g{4, 4};
    for (int p = 0; p < f.patterns; ++p) {
        Writer w{s.module.addPattern(16)};
        const Harmony h = harmonyOf("C F", 8);
        for (int ch = 0; ch < f.channels; ++ch) {
            // Channel ch gets one note on row ch % 16, pitch 48 + ch, at volume 30; odd channels
            // use the hat, even channels the bass.
            w.note(ch % 16, ch, 48 + ch, ch % 2 ? drums : bass, 30);
        }
        (void)h;
        (void)g;
    }
    // Orders cycle through the patterns; with 5 patterns and length 12, the list is 0..4, 0..4, 0,
    // 1.
    for (int o = 0; o < f.songLength; ++o)
        s.module.orders.push_back(static_cast<std::uint8_t>(o % f.patterns));
    PadLook look;
    look.name = "pad";
    addElastic(
        s, pad(t, look, rng), 0,
        [t](std::uint32_t frames) {
            // A fixed seed gives the same noise for every length, and the second half is faded
            // out.
            Rng r(5);
            Wave w = noise(static_cast<int>(frames), r);
            fadeOutTail(w, static_cast<int>(frames) / 2);
            SampleSpec spec;
            spec.sixteenBit = false;
            spec.volume = 20;
            return toSample(w, spec);
        },
        200);
    return s;
}

} // namespace














Song song14() { return sketch(14); }













} // namespace songgen
