#include "composer/chord_voice.h"

#include "composer/strum.h"

namespace songgen {

void chordVoice(Writer& w, int channel, const ChordSamples& set, bool strummed, const Harmony& h,
                const Grid& g, int low, const std::string& rhythm, int energy) {
    const int volume = energy <= 1 ? 30 : 38;
    if (!strummed) {
        chordHits(w, channel, set, h, g, low - 12, rhythm, volume);
        return;
    }
    // A guitar's open chords sit low: from D below the bass clef's middle line.
    constexpr int guitarLow = 38;
    strumChords(w, channel, set, h, g, guitarLow,
                rhythm.empty() ? std::string("9.......9.......") : rhythm, volume + 12);
}

} // namespace songgen
