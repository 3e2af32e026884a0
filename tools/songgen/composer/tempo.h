#pragma once
// Tempo at a section's edges: a half-speed section sets the speed down on its first row and the
// section after it sets it back; a held beat (pattern delay) before a section starts.
#include "composer/description.h"
#include "pattern.h"

namespace songgen {

// Whether the form plays `name` right after a half-speed section.
bool followsHalfSpeed(const SongDescription& d, const std::string& name);

// Writes the speed change and the held beat on the first row of a section's first pattern, on
// the first channel whose effect column is free there.
void tempoEdges(Writer& w, const Section& s, bool firstPart, bool afterHalfSpeed, int speed);

} // namespace songgen
