#pragma once
// A small song for the composer's tests: image 4 (4 channels, 8 patterns, 12 orders), a pulse
// lead and chords over a square bass in G major. Each test gives it its own sections and form.
#include "composer/compose.h"

namespace songgen {

inline SongDescription smallChipPopSong() {
    SongDescription d = describe(4, {"Test", "G major", "chip-pop", "test"});
    d.key = "G";
    d.style = Style::ChipPop;
    d.seed = 7;
    d.sounds = {
        {Role::Lead, Timbre::Pulse, {32, 40, "lead", 8}},
        {Role::Chords, Timbre::Pulse, {32, 30, "chords", 8}},
        {Role::Bass, Timbre::Square, {64, 50, "bass", 8}},
    };
    return d;
}

} // namespace songgen
