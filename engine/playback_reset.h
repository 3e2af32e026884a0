#pragma once
// The state every playback starts from, without any sound device: the module at order 0, row 0
// with its default speed, tempo and global volume; the channel table cleared and linked to voices
// 0..31; the voice table cleared. Tests, the offline renderer and the output start share it.
#include "module.h"

namespace tarvolin {

void resetPlayback(Module* module);

} // namespace tarvolin
