#include "sdl_output.h"

#include "allocation.h"
#include "output.h"

#include <SDL.h>

#include <cstring>

namespace tarvolin::platform {

struct SdlOutput {
    SDL_AudioDeviceID id;
    LoopingBuffer* source;
};

namespace {

void pull(void* user, Uint8* stream, int length) {
    auto* output = static_cast<SdlOutput*>(user);
    pullLooping(*output->source, stream, static_cast<std::uint32_t>(length));
}

// SDL's audio thread, once told to end, sleeps for two of its buffers before it returns, and
// closing the device waits for it. The file and null drivers feed no hardware, so their buffer can
// be tiny and stop immediate; real drivers get one long enough not to underrun on a busy machine.
Uint16 bufferFrames() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && (std::strcmp(driver, "disk") == 0 || std::strcmp(driver, "dummy") == 0))
        return 128;
    return 2048;
}

SDL_AudioDeviceID openDevice(SdlOutput* output) {
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = bufferFrames();
    wanted.callback = pull;
    wanted.userdata = output;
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

SdlOutput* openSdlOutput(LoopingBuffer* source) {
    // SDL would otherwise take over the host's SIGINT and SIGTERM while the music plays, turning
    // them into events nobody reads: the host could no longer be interrupted or terminated.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // A failed init has set up SDL's records all the same.
        quitUnusedSdl();
        return nullptr;
    }
    auto* output = allocateRecords<SdlOutput>();
    // SDL opens a device paused and plays silence until it is started: the stream that reaches
    // the device begins with whole buffers of silence, then the ring from its first byte.
    if (output) {
        output->source = source;
        output->id = openDevice(output);
    }
    if (!output || output->id == 0) {
        releaseMemory(output);
        quitAudio();
        return nullptr;
    }
    return output;
}

void lockSdlOutput(SdlOutput* output) {
    SDL_LockAudioDevice(output->id);
}

void unlockSdlOutput(SdlOutput* output) {
    SDL_UnlockAudioDevice(output->id);
}

void startSdlOutput(SdlOutput* output) {
    SDL_PauseAudioDevice(output->id, 0);
}

void holdSdlOutput(SdlOutput* output, bool held) {
    SDL_PauseAudioDevice(output->id, held ? 1 : 0);
}

void closeSdlOutput(SdlOutput* output) {
    SDL_CloseAudioDevice(output->id);
    releaseMemory(output);
    quitAudio();
}

} // namespace tarvolin::platform
