#pragma once
// A bass figure: one bar of the style's bass written as chord degrees, played on every bar.
#include "parts.h"

#include <string>

namespace songgen {

// `figure` spreads its steps evenly over the bar: 'R' the chord's root, '5' its fifth (below the
// root where above would leave the range), 'N' the next chord's root (an anticipation), '.' the
// note before goes on. Roots sit in [low, low + 12); each note holds to the next.
Line figureBass(const Harmony& h, const Grid& g, const std::string& figure, int low);

} // namespace songgen
