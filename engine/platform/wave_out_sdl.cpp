#include "wave_out.h"

#include "allocation.h"
#include "output.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace tarvolin::platform {

struct WaveOut {
    SDL_AudioDeviceID id;       // 0 once reset
    const std::uint8_t* buffer; // null while no buffer is prepared
    std::uint32_t bytes;
    std::uint32_t readOffset; // the audio callback's place in the buffer
    std::atomic<std::uint64_t> consumed;
};

namespace {

// SDL's audio thread pulls the looping buffer; what it has taken counts as played.
void pull(void* user, Uint8* stream, int length) {
    auto* device = static_cast<WaveOut*>(user);
    auto left = static_cast<std::uint32_t>(length);
    if (!device->buffer || device->bytes == 0) {
        std::memset(stream, 0, left);
        return;
    }
    while (left > 0) {
        const std::uint32_t n = std::min(left, device->bytes - device->readOffset);
        std::memcpy(stream, device->buffer + device->readOffset, n);
        stream += n;
        left -= n;
        device->readOffset += n;
        if (device->readOffset == device->bytes) device->readOffset = 0;
    }
    // Read-modify-write: it also acquires the segments the render thread released to it.
    device->consumed.fetch_add(static_cast<std::uint64_t>(length), std::memory_order_acq_rel);
}

SDL_AudioDeviceID openDevice(WaveOut* device) {
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    // A generous buffer: latency does not matter for background music, underruns do.
    wanted.samples = 8192;
    wanted.callback = pull;
    wanted.userdata = device;
    // No changes allowed: SDL converts for the hardware, the callback always sees this format.
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

// Gives back the audio subsystem. SDL keeps process-wide records (its hints, the main thread's
// data) from the first init until SDL_Quit; when nothing of SDL is left initialised, by this
// library or by the host, they are freed too, or a host that unloads the library after stop loses
// them with SDL's code at every unload.
void quitUnusedSdl() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void quitAudio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    quitUnusedSdl();
}

} // namespace

WaveOut* openWaveOut() {
    // SDL would otherwise take over the host's SIGINT and SIGTERM while the music plays, turning
    // them into events nobody reads: the host could no longer be interrupted or terminated.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // A failed init has set up SDL's records all the same.
        quitUnusedSdl();
        return nullptr;
    }
    void* memory = allocateZeroed(1, sizeof(WaveOut));
    auto* device = memory ? ::new (memory) WaveOut{} : nullptr;
    // SDL opens a device paused and plays silence until it is started: the stream that reaches
    // the device begins with whole buffers of silence, then the ring from its first byte.
    if (device) device->id = openDevice(device);
    if (!device || device->id == 0) {
        releaseMemory(device);
        quitAudio();
        return nullptr;
    }
    return device;
}

void prepareWaveOut(WaveOut* device, std::int16_t* buffer, std::uint32_t bytes) {
    // The callback does not run while the device is paused; the lock waits out SDL's own thread.
    SDL_LockAudioDevice(device->id);
    device->buffer = reinterpret_cast<const std::uint8_t*>(buffer);
    device->bytes = bytes;
    device->readOffset = 0;
    SDL_UnlockAudioDevice(device->id);
}

void startWaveOut(WaveOut* device) {
    SDL_PauseAudioDevice(device->id, 0);
}

std::uint64_t waveOutBytesPlayed(WaveOut* device) {
    // Read-modify-write rather than a load: it releases the segments rendered before this call to
    // the audio callback, which reads them on its next lap of the buffer.
    return device->consumed.fetch_add(0, std::memory_order_acq_rel);
}

void holdWaveOut(WaveOut* device, bool held) {
    // A paused device plays silence and never calls back, so nothing is taken from the buffer.
    if (device->id != 0) SDL_PauseAudioDevice(device->id, held ? 1 : 0);
}

void resetWaveOut(WaveOut* device) {
    // Closing waits for SDL's audio thread, so the callback never runs again; pausing instead would
    // go on playing silence.
    if (device->id != 0) SDL_CloseAudioDevice(device->id);
    device->id = 0;
    device->readOffset = 0;
}

void unprepareWaveOut(WaveOut* device) {
    device->buffer = nullptr;
    device->bytes = 0;
}

void closeWaveOut(WaveOut* device) {
    if (device->id != 0) SDL_CloseAudioDevice(device->id);
    releaseMemory(device);
    quitAudio();
}

} // namespace tarvolin::platform
