/*
 * Plays one caller-owned buffer in an endless loop through the Windows multimedia wave-out API.
 * openWaveOut opens the default device for 16-bit stereo at sampleRate; prepareWaveOut fills the
 * single header with the buffer and loop flags, startWaveOut hands it over, and resetWaveOut
 * followed by unprepareWaveOut takes it back. waveOutBytesPlayed widens the device's 32-bit byte
 * position to 64 bits by counting its wraps, and resetWaveOut clears that count with the device's
 * position.
 */
#include "wave_out.h"

#include "allocation.h"
#include "output.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

namespace tarvolin::platform {

struct WaveOut {
    HWAVEOUT handle;
    WAVEHDR header; // must not move while the device holds it
    std::uint32_t lastBytes;
    std::uint64_t wrappedBytes; // the 32-bit position's wraps, so the count never jumps back
};

WaveOut* openWaveOut() {
    auto* device = allocateRecords<WaveOut>();
    if (!device) return nullptr;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = sampleRate;
    format.wBitsPerSample = 16;
    // One frame is two 16-bit samples, 4 bytes, so the byte rate is four times the frame rate.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = sampleRate * 4;
    format.cbSize = 0;
    if (waveOutOpen(&device->handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) !=
        MMSYSERR_NOERROR) {
        releaseMemory(device);
        return nullptr;
    }
    return device;
}

void prepareWaveOut(WaveOut* device, std::int16_t* buffer, std::uint32_t bytes) {
    WAVEHDR& header = device->header;
    header.lpData = reinterpret_cast<LPSTR>(buffer);
    header.dwBufferLength = bytes;
    header.dwBytesRecorded = 0;
    header.dwUser = 0;
    // With both loop flags on one header, that header alone is the looped block.
    header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    header.dwLoops = 0xFFFFFFFF;
    waveOutPrepareHeader(device->handle, &header, sizeof header);
}

void startWaveOut(WaveOut* device) {
    waveOutWrite(device->handle, &device->header, sizeof device->header);
}

std::uint64_t waveOutBytesPlayed(WaveOut* device) {
    MMTIME time{};
    time.wType = TIME_BYTES;
    waveOutGetPosition(device->handle, &time, sizeof time);
    const std::uint32_t bytes = time.u.cb;
    // A position lower than the last one read counts as one wrap: last 0xFFFFFF00, now 0x100 gives
    // 2^32 + 0x100.
    if (bytes < device->lastBytes) device->wrappedBytes += std::uint64_t{1} << 32;
    device->lastBytes = bytes;
    return device->wrappedBytes + bytes;
}

void holdWaveOut(WaveOut* device, bool held) {
    // The position stands still while the device is paused.
    if (held)
        waveOutPause(device->handle);
    else
        waveOutRestart(device->handle);
}

void resetWaveOut(WaveOut* device) {
    // The device's position starts over from 0 as well.
    waveOutReset(device->handle);
    // The device restarts at 0 after a reset; a stale lastBytes would make the next read look like
    // a wrap.
    device->lastBytes = 0;
    device->wrappedBytes = 0;
}

void unprepareWaveOut(WaveOut* device) {
    // Expects the header back from the device, so it follows resetWaveOut.
    waveOutUnprepareHeader(device->handle, &device->header, sizeof device->header);
    device->header.lpData = nullptr;
}

void closeWaveOut(WaveOut* device) {
    waveOutClose(device->handle);
    releaseMemory(device);
}

} // namespace tarvolin::platform
