#pragma once
// The wave-out device: 16-bit stereo at the output rate, playing one buffer over and over from
// the moment it is started, and telling how many bytes it has played since it was opened.
#include <cstdint>

namespace tarvolin::platform {

struct WaveOut;

// Opens the default device for 16-bit signed stereo at sampleRate; null when it cannot be had.
WaveOut* openWaveOut();
// Hands the device the one buffer it will loop over; it must stay in place until unprepared.
void prepareWaveOut(WaveOut* device, std::int16_t* buffer, std::uint32_t bytes);
// Starts playing the buffer from its beginning, looping forever.
void startWaveOut(WaveOut* device);
// Bytes played since the device was opened or last reset; keeps growing across loops of the buffer.
// Called by the render thread only. The segments written before the call are published to the
// device.
std::uint64_t waveOutBytesPlayed(WaveOut* device);
// Holds the device where it is (true) or lets it go on (false); the byte count stands still while
// it is held. Safe while the render thread runs.
void holdWaveOut(WaveOut* device, bool held);
// Stops playback and takes the buffer back from the device. The device stays open: prepared and
// started again, it plays the new buffer from its beginning and counts its bytes from 0.
void resetWaveOut(WaveOut* device);
void unprepareWaveOut(WaveOut* device);
// Closes the device and frees the handle.
void closeWaveOut(WaveOut* device);

} // namespace tarvolin::platform
