#pragma once
// A module that keeps every channel sounding: a note every two rows on each channel, looped and
// unlooped samples in 8 and 16 bits, envelopes, key-offs and the common effects. The end-to-end
// tests play it and the benchmarks render it at 4, 8, 16 and 32 channels.
#include "xm_writer.h"

namespace fixture {

xmw::Module busyModule(int channels);

} // namespace fixture
