#pragma once
// A looping buffer played through SDL's audio device: every driver SDL has (ALSA, PipeWire, JACK,
// and the disk and dummy drivers the tests use).
#include "looping_buffer.h"

namespace tarvolin::platform {

struct SdlOutput;

// Opens SDL's default device, paused: it plays silence until started. Null when none opens.
SdlOutput* openSdlOutput(LoopingBuffer* source);
// While locked, SDL's audio thread is not reading the buffer.
void lockSdlOutput(SdlOutput* output);
void unlockSdlOutput(SdlOutput* output);
void startSdlOutput(SdlOutput* output);
// A held device plays silence and never calls back, so nothing is taken from the buffer.
void holdSdlOutput(SdlOutput* output, bool held);
// Closes the device (SDL's audio thread is over when this returns) and gives back SDL.
void closeSdlOutput(SdlOutput* output);

} // namespace tarvolin::platform
