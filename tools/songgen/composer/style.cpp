#include "composer/style.h"

namespace songgen {

const StyleRules& rulesOf(Style style) {
    switch (style) {
    case Style::ChipPop: {
        static const StyleRules r = chipPopRules();
        return r;
    }
    case Style::Synthwave: {
        static const StyleRules r = synthwaveRules();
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
    case Style::TripHop: {
        static const StyleRules r = tripHopRules();
        return r;
    }
    }
    static const StyleRules fallback;
    return fallback;
}

int energyOf(Kind kind) {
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
    }
    return 2;
}

} // namespace songgen
