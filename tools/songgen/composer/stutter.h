#pragma once
// A stutter: the last beat of every other bar held for another row by a pattern delay (EEx), so
// the groove catches and lurches on.
#include "parts.h"

#include <vector>

namespace songgen {

// Written on the first of `channels` whose effect column is free on that row.
void stutter(Writer& w, const Grid& g, const std::vector<int>& channels);

} // namespace songgen
