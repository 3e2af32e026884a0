#pragma once
// The shared composer: a song's description in, the song (module, facts, sizes) out.
#include "composer/description.h"

namespace songgen {

// Throws std::runtime_error when the description cannot meet its image's facts (more patterns
// than the image declares, an order list of another length).
Song compose(const SongDescription& description);

} // namespace songgen
