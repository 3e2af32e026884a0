#pragma once
// The one output of the process, and which song uses it: by rendering into the caller's buffers or
// by playing on the device.
#include "song.h"

namespace tarvolin::player {

// Ends the song's use of the output, if it has it. Called with the API lock held.
void releaseOutput(tarvolin_song* song);

// Measures one pass of the song unless it is measured already or the output is in use.
void measureDuration(tarvolin_song* song);

} // namespace tarvolin::player
