#include "output.h"

#include "allocation.h"
#include "module.h"
#include "playback_reset.h"
#include "stream.h"

#include "platform/render_thread.h"
#include "platform/wave_out.h"

#include <cstddef>

namespace tarvolin {

OutputState output{};
SegmentRenderedFn segmentRendered = nullptr;
RenderPassFn renderPassed = nullptr;
std::atomic<bool> stopRequested{false};
std::atomic<bool> renderBusy{false};
std::atomic<bool> threadEnded{true};

namespace {

// Ends the render thread and releases the buffers. The device stops and gives its buffer back;
// it is closed unless a new play is about to use it again.
void haltOutput(bool keepDevice) {
    stopRequested.store(true);
    if (output.renderThread) platform::wakeRenderThread(output.renderThread);
    while (renderBusy.load()) {
        // The segment in progress is short; sleeping would only add latency to stop.
    }
    if (output.renderThread) {
        // Checked every millisecond; the thread ends its rest as soon as it is woken above, so a
        // host waits in stop for little more than the thread's last pass.
        while (!threadEnded.load())
            platform::sleepMilliseconds(1);
        // The flag is the thread's last act but not its return: joining lets a host unload the
        // library as soon as stop returns.
        platform::joinRenderThread(output.renderThread);
        output.renderThread = nullptr;
    }
    if (output.mixBlock) {
        releaseMemory(output.mixBlock);
        output.mixBlock = nullptr;
        output.mixBuffer = nullptr;
    }
    if (output.device) {
        platform::resetWaveOut(output.device);
        if (output.ring) platform::unprepareWaveOut(output.device);
        if (!keepDevice) {
            platform::closeWaveOut(output.device);
            output.device = nullptr;
        }
    }
    // Without a device (offline, or a failed start) the ring is freed all the same.
    releaseMemory(output.ring);
    output.ring = nullptr;
    output.playingModule = nullptr;
    output.renderIndex = 0;
}

// Steps shared by both starts: stop what runs, refuse what cannot play, reset the play state.
// A start that replaces running output keeps the open device: closing and opening it again is
// most of what a replacing play would cost (tens of milliseconds on some systems), and the
// stopped device starts the new ring from its beginning, as a new one would.
bool prepareStart(Module* module, bool keepDevice) {
    if (!module) return false;
    output.deviceHeld = false;
    haltOutput(keepDevice);
    if (!streamHooksComplete()) {
        haltOutput(false);
        return false;
    }
    resetPlayback(module);
    output.playingModule = module;
    return true;
}

bool allocateBuffers() {
    output.ring = allocateRecords<std::int16_t>(std::size_t{2} * ringFrames);
    output.mixBlock = allocateZeroed(std::size_t{ringFrames} * 8 + 256, 1);
    if (!output.ring || !output.mixBlock) return false;
    const auto address = reinterpret_cast<std::uintptr_t>(output.mixBlock);
    output.mixBuffer = reinterpret_cast<float*>((address + 15) & ~std::uintptr_t{15});
    return true;
}

void renderWholeRing() {
    do
        renderSegment();
    while (output.renderIndex != 0);
}

} // namespace

bool startOutput(Module* module) {
    if (!prepareStart(module, true)) return false;
    if (!output.device) output.device = platform::openWaveOut();
    if (!output.device) return false;
    if (!allocateBuffers()) {
        // Unchecked allocations would crash later; a clean failure leaves nothing open.
        stopOutput(module);
        return false;
    }
    platform::prepareWaveOut(output.device, output.ring, ringBytes);
    renderWholeRing();
    platform::startWaveOut(output.device);
    stopRequested.store(false);
    threadEnded.store(false);
    output.renderThread = platform::startRenderThread(renderThreadMain);
    // Without a thread the ring repeats its first two seconds; no thread is left to wait for.
    if (!output.renderThread) threadEnded.store(true);
    return true;
}

bool startOfflineOutput(Module* module) {
    if (!prepareStart(module, false)) return false;
    if (allocateBuffers()) return true;
    stopOutput(module);
    return false;
}

std::int32_t segmentPlayingAt(std::uint64_t bytes) {
    // Wider than the device's 32-bit count, so the segment never jumps when that wraps.
    return static_cast<std::int32_t>(((bytes / 4) % ringFrames) / segmentFrames);
}

std::uint32_t renderThreadMain(void*) {
    if (!stopRequested.load()) {
        for (;;) {
            const std::int32_t playing =
                segmentPlayingAt(platform::waveOutBytesPlayed(output.device));
            while (output.renderIndex != playing) {
                renderBusy.store(true);
                renderSegment();
                renderBusy.store(false);
            }
            if (renderPassed) renderPassed(playing);
            platform::restRenderThread(5);
            if (stopRequested.load()) break;
        }
    }
    threadEnded.store(true);
    return 0;
}

bool stopOutput(Module* module) {
    if (!module) return false;
    haltOutput(output.deviceHeld);
    return true;
}

void holdDeviceForNextStart() {
    output.deviceHeld = true;
}

void releaseHeldDevice() {
    if (!output.deviceHeld) return;
    output.deviceHeld = false;
    haltOutput(false);
}

} // namespace tarvolin
