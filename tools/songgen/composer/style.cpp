/*
 * Looks up a style's composing rules and a section kind's energy. Each style's rules are built by
 * its own function once, on first request, into a function-local static and returned by reference,
 * so every caller shares one copy for the whole run. energyOf gives 0 to 4, the range of
 * StyleRules' per-energy arrays.
 */
#include "composer/style.h"

namespace songgen {

const StyleRules& rulesOf(Style style) {
    // Each case keeps its own static, so only the styles actually asked for are ever built.
    switch (style) {
    case Style::ChipPop: {
        static const StyleRules r = chipPopRules();
        return r;
    }
    case Style::Synthwave: {
        static const StyleRules r = synthwaveRules();
        return r;
    }
    case Style::DrumAndBass: {
        static const StyleRules r = drumAndBassRules();
        return r;
    }
    case Style::DeepHouse: {
        static const StyleRules r = deepHouseRules();
        return r;
    }
    case Style::Techno: {
        static const StyleRules r = technoRules();
        return r;
    }
    case Style::AmbientTrance: {
        static const StyleRules r = ambientTranceRules();
        return r;
    }
    case Style::SynthPop: {
        static const StyleRules r = synthPopRules();
        return r;
    }
    case Style::Chiptune: {
        static const StyleRules r = chiptuneRules();
        return r;
    }
    case Style::Lullaby: {
        static const StyleRules r = lullabyRules();
        return r;
    }
    case Style::Swing: {
        static const StyleRules r = swingRules();
        return r;
    }
    case Style::Bossa: {
        static const StyleRules r = bossaRules();
        return r;
    }
    case Style::Blues: {
        static const StyleRules r = bluesRules();
        return r;
    }
    case Style::UpliftingTrance: {
        static const StyleRules r = upliftingTranceRules();
        return r;
    }
    case Style::Waltz: {
        static const StyleRules r = waltzRules();
        return r;
    }
    case Style::Folk: {
        static const StyleRules r = folkRules();
        return r;
    }
    case Style::Funk: {
        static const StyleRules r = funkRules();
        return r;
    }
    case Style::Progressive: {
        static const StyleRules r = progressiveRules();
        return r;
    }
    case Style::TripHop: {
        static const StyleRules r = tripHopRules();
        return r;
    }
    case Style::March: {
        static const StyleRules r = marchRules();
        return r;
    }
    case Style::NuDisco: {
        static const StyleRules r = nuDiscoRules();
        return r;
    }
    case Style::LoFi: {
        static const StyleRules r = loFiRules();
        return r;
    }
    case Style::Orchestral: {
        static const StyleRules r = orchestralRules();
        return r;
    }
    case Style::JazzFunk: {
        static const StyleRules r = jazzFunkRules();
        return r;
    }
    }
    // A value outside the listed styles gets default-constructed rules: 4 bars a pattern, a
    // backbeat, held chords, levels 44, 38, 54, 64, 64.
    static const StyleRules fallback;
    return fallback;
}

int energyOf(Kind kind) {
    // With the default levels, an intro (0) plays at global volume 44, a breakdown (1) at 38 and a
    // drop (4) at 64.
    switch (kind) {
    case Kind::Intro: return 0;
    case Kind::Breakdown: return 1;
    case Kind::Outro: return 1;
    case Kind::Bridge: return 2;
    case Kind::Verse: return 2;
    case Kind::PreChorus: return 2;
    case Kind::Build: return 2;
    case Kind::Solo: return 3;
    case Kind::Chorus: return 3;
    case Kind::Drop: return 4;
    }
    // A kind outside the listed ones is treated as verse energy.
    return 2;
}

} // namespace songgen
