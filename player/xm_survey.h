#pragma once
// A walk over an XM file's bytes that follows the loader's own path through them: it tells why the
// loader would refuse a module, and finds the title, instrument and sample names, which the loader
// skips.
#include "song.h"

#include <cstddef>
#include <cstdint>

namespace tarvolin::player {

// Where the names go; any of them may be null. Sample names are laid out instrument by
// instrument, each instrument's sampleCount of them.
struct NameSink {
    Name* title;
    Name* instrumentNames;
    std::int32_t instrumentLimit;
    Name* sampleNames;
    std::int32_t sampleLimit;
};

// TARVOLIN_OK when the loader will take the module (unless memory runs out), otherwise the
// TARVOLIN_ERROR_* code that says why not. Fills the sink as far as it gets.
int surveyXm(const std::uint8_t* data, std::size_t size, const NameSink& sink);

} // namespace tarvolin::player
