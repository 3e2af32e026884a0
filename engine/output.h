#pragma once
// The output ring: the looping 16-bit buffer the device plays, the float mix buffer behind it, and
// the render thread that refills what the device has played. Three flags carry the whole
// hand-over between the host's thread and the render thread; no lock is taken.
#include <atomic>
#include <cstdint>

namespace tarvolin {

struct Module;

namespace platform {
struct WaveOut;
struct RenderThread;
} // namespace platform

inline constexpr std::int32_t sampleRate = 44100; // output frames per second
inline constexpr std::int32_t ringMilliseconds = 1000;

// 882 frames rounded up to a multiple of 4: 884 frames, about 20.05 ms.
inline constexpr std::int32_t segmentFrames = ((sampleRate * 20 / 1000) + 3) & ~3;
// Twice the segments that ringMilliseconds would need: 100 segments, 88400 frames, about 2 s.
inline constexpr std::int32_t ringFrames = (ringMilliseconds / 20) * segmentFrames * 2;
inline constexpr std::int32_t segmentCount = ringFrames / segmentFrames;
inline constexpr std::int32_t ringBytes = ringFrames * 4; // 16-bit stereo
// Length of a volume ramp in the mixer.
inline constexpr std::int32_t rampFrames = sampleRate * 128 / 44100;
inline constexpr float inverseRampFrames = 1.0f / static_cast<float>(rampFrames);

struct OutputState {
    platform::WaveOut* device;            // the open device, or null
    std::int16_t* ring;                   // ringFrames interleaved stereo frames, left first; owned
    void* mixBlock;                       // owned; exists only to hold mixBuffer
    float* mixBuffer;                     // 16-byte aligned, ringFrames stereo frames
    std::int32_t renderIndex;             // next segment to render, 0..segmentCount − 1
    Module* playingModule;                // borrowed: the front end owns it
    platform::RenderThread* renderThread; // or null
    bool deviceHeld; // stops keep the device open for the next start (holdDeviceForNextStart)
};

extern OutputState output;

// An optional observer for front ends that build on the render: called by renderSegment with the
// segment it has just mixed and converted, on the thread that renders. Null unless a front end sets
// it; the libraries with embedded songs never do.
using SegmentRenderedFn = void (*)(std::int32_t segment);
extern SegmentRenderedFn segmentRendered;
// The same for each pass of the render thread, after its refills, with the segment the device
// plays; all the others hold sound rendered and not yet played. Null unless a front end sets it.
using RenderPassFn = void (*)(std::int32_t playing);
extern RenderPassFn renderPassed;

extern std::atomic<bool> stopRequested; // set: the render thread must finish
extern std::atomic<bool> renderBusy;    // set while the render thread renders a segment
extern std::atomic<bool> threadEnded;   // set once the render thread has returned

// Stops any running output, resets the module's play state and the channel and voice tables,
// opens the device, renders the whole ring on the calling thread, starts the device looping over
// it and starts the render thread. False for a null module, an incomplete stream table, or a
// device (or memory) that cannot be had.
bool startOutput(Module* module);

// The offline renderer's start: everything startOutput does but the device and the thread. The
// caller then calls renderSegment and takes each segment from output.ring; stopOutput ends it.
bool startOfflineOutput(Module* module);

// Ends the render thread, resets and closes the device and frees the buffers; safe to repeat.
// The module is only tested for null: false for null, true otherwise.
bool stopOutput(Module* module);

// For a front end about to replace the playing module: the stops until the next start leave the
// device open (stopped, holding no buffer), and that start plays on it instead of opening another.
// A replacing play then costs no device close and open. releaseHeldDevice closes it when no start
// follows; every start ends the hold.
void holdDeviceForNextStart();
void releaseHeldDevice();

// Renders segment renderIndex of the ring from output.playingModule and advances renderIndex.
void renderSegment();

// The segment the device is playing after it has played this many bytes of the looping ring.
std::int32_t segmentPlayingAt(std::uint64_t bytes);

// The render thread: refills every segment the device has finished, every 5 ms, until stopped.
std::uint32_t renderThreadMain(void* parameter);

// Float stereo to 16-bit stereo: nearest integer, ties to even, clamped to −32768..32767.
void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t frames);

} // namespace tarvolin
