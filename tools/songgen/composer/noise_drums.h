#pragma once
// A sound chip's noise drums: a short loop of noise that the volume envelope shapes into a hit.
#include "composer/description.h"

namespace songgen {

// A snare (`snare`) or a hat: `frames` of looped noise played at a high rate, cut by an
// envelope that falls over `decay` seconds.
xmw::Instrument noiseDrum(const Target& t, const std::string& name, int frames, double decay,
                          bool snare, std::uint8_t volume, int panning, Rng& rng);

} // namespace songgen
