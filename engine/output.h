#pragma once
// The output ring: the looping 16-bit buffer the device plays, the float mix buffer behind it, and
// the render thread that refills what the device has played. Three flags carry the whole
// hand-over between the host's thread and the render thread; no lock is taken.
#include <atomic>
#include <cstdint>

namespace tarvolin {

struct Module;

struct OutputState {
    std::int32_t renderIndex; // next segment to render
    Module* playingModule;    // borrowed: the front end owns it
};

extern OutputState output;
extern std::atomic<bool> stopRequested; // set: the render thread must finish
extern std::atomic<bool> renderBusy;    // set while the render thread renders a segment
extern std::atomic<bool> threadEnded;   // set once the render thread has returned

// Resets the module to its first tick, opens the device, renders the whole ring and starts the
// render thread. False for null, an incomplete stream table, or no device.
bool startOutput(Module* module);

// Stops whatever output runs (the module is only tested for null). False for null.
bool stopOutput(Module* module);

} // namespace tarvolin

namespace tarvolin {
inline constexpr std::int32_t sampleRate = 44100;
}
