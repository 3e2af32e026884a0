#pragma once
// A looping buffer played as a PulseAudio stream (also what PipeWire's PulseAudio server speaks).
// Unlike SDL's device, a stream ends the moment it is disconnected: what the server still holds
// of it is dropped, and nothing waits for it to drain.
#include "looping_buffer.h"

namespace tarvolin::platform {

struct PulseOutput;

// Connects to the user's sound server (never starting one); null when none answers.
PulseOutput* openPulseOutput(LoopingBuffer* source);
// Creates the stream; the server starts pulling the buffer from its first byte.
void startPulseOutput(PulseOutput* output);
// Holds the stream where it is (true) or lets it go on; the server takes nothing while held.
void holdPulseOutput(PulseOutput* output, bool held);
// Disconnects the stream: the server stops reading the buffer before this returns.
void stopPulseOutput(PulseOutput* output);
void closePulseOutput(PulseOutput* output);

} // namespace tarvolin::platform
