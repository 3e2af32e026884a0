#include "wave_out.h"

#include "allocation.h"
#include "pulse_output.h"
#include "sdl_output.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tarvolin::platform {

// One of the two outputs plays the buffer: a PulseAudio stream where a sound server answers, SDL's
// device everywhere else.
struct WaveOut {
    LoopingBuffer buffer;
    PulseOutput* pulse;
    SdlOutput* sdl;
};

namespace {

// The sound server is used directly unless SDL_AUDIODRIVER asks SDL for another driver: SDL's own
// PulseAudio driver waits for the server to play out what it holds before its device closes,
// which would make stop take up to two seconds.
bool pulseWanted() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return !driver || !*driver || std::strcmp(driver, "pulseaudio") == 0 ||
           std::strcmp(driver, "pulse") == 0;
}

} // namespace

WaveOut* openWaveOut() {
    void* memory = allocateZeroed(1, sizeof(WaveOut));
    if (!memory) return nullptr;
    auto* device = ::new (memory) WaveOut{};
    if (pulseWanted()) device->pulse = openPulseOutput(&device->buffer);
    if (!device->pulse) device->sdl = openSdlOutput(&device->buffer);
    if (!device->pulse && !device->sdl) {
        releaseMemory(device);
        return nullptr;
    }
    return device;
}

void prepareWaveOut(WaveOut* device, std::int16_t* buffer, std::uint32_t bytes) {
    // SDL's audio thread already runs, playing silence; a PulseAudio stream does not exist yet.
    if (device->sdl) lockSdlOutput(device->sdl);
    device->buffer.data = reinterpret_cast<const std::uint8_t*>(buffer);
    device->buffer.bytes = bytes;
    device->buffer.readOffset = 0;
    if (device->sdl) unlockSdlOutput(device->sdl);
}

void startWaveOut(WaveOut* device) {
    // SDL's device is closed by a reset (see there); started again, it opens anew.
    if (!device->pulse && !device->sdl) device->sdl = openSdlOutput(&device->buffer);
    if (device->pulse) startPulseOutput(device->pulse);
    if (device->sdl) startSdlOutput(device->sdl);
}

std::uint64_t waveOutBytesPlayed(WaveOut* device) {
    return bytesPulled(device->buffer);
}

void holdWaveOut(WaveOut* device, bool held) {
    if (device->pulse) holdPulseOutput(device->pulse, held);
    if (device->sdl) holdSdlOutput(device->sdl, held);
}

void resetWaveOut(WaveOut* device) {
    // Afterwards nothing reads the buffer any more.
    if (device->pulse) stopPulseOutput(device->pulse);
    if (device->sdl) {
        closeSdlOutput(device->sdl);
        device->sdl = nullptr;
    }
    device->buffer.readOffset = 0;
    device->buffer.consumed.store(0);
}

void unprepareWaveOut(WaveOut* device) {
    device->buffer.data = nullptr;
    device->buffer.bytes = 0;
}

void closeWaveOut(WaveOut* device) {
    if (device->pulse) closePulseOutput(device->pulse);
    if (device->sdl) closeSdlOutput(device->sdl);
    releaseMemory(device);
}

} // namespace tarvolin::platform
