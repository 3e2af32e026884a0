/*
 * Places speed and pattern-delay effects on row 0 of a section's pattern. followsHalfSpeed checks
 * the song's form and tells tempoEdges when to restore the normal speed.
 */
#include "composer/tempo.h"

namespace songgen {

namespace {

// Uses the lowest-numbered channel whose effect column is free on row 0; if none is free, nothing
// is written.
void songWide(Writer& w, std::uint8_t type, std::uint8_t param) {
    for (int c = 0; c < w.channels(); ++c)
        if (!w.hasEffect(0, c)) {
            w.effect(0, c, type, param);
            return;
        }
}

const Section* sectionNamed(const SongDescription& d, const std::string& name) {
    for (const Section& s : d.sections)
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace

bool followsHalfSpeed(const SongDescription& d, const std::string& name) {
    for (std::size_t k = 0; k < d.form.size(); ++k) {
        if (d.form[k] != name) continue;
        // Entry 0 looks back at the last entry of the form.
        const std::string& before = d.form[k == 0 ? d.form.size() - 1 : k - 1];
        const Section* s = sectionNamed(d, before);
        if (s && s->halfSpeed) return true;
    }
    return false;
}

void tempoEdges(Writer& w, const Section& s, bool firstPart, bool afterHalfSpeed, int speed) {
    // Doubling the ticks per row halves the tempo, so speed 6 becomes 12. This branch ignores
    // firstPart, so a half-speed section writes it on every call.
    if (s.halfSpeed)
        songWide(w, fx::Speed, static_cast<std::uint8_t>(2 * speed));
    else if (firstPart && afterHalfSpeed)
        songWide(w, fx::Speed, static_cast<std::uint8_t>(speed));
    // Only the low four bits of held reach the pattern delay, so held 17 gives 1.
    if (firstPart && s.held > 0)
        songWide(w, fx::Extended, static_cast<std::uint8_t>(fx::PatternDelay | (s.held & 15)));
}

} // namespace songgen
