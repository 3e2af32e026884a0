// The platform layer of builds that only render offline (the WebAssembly build): no device opens,
// no thread starts and no box shows, so startOutput fails cleanly and stopOutput has nothing to
// close. The host pulls segments itself with startOfflineOutput and renderSegment.
#include "about_box.h"
#include "render_thread.h"
#include "wave_out.h"

namespace tarvolin::platform {

struct WaveOut {};
struct RenderThread {};

WaveOut* openWaveOut() {
    return nullptr;
}
void prepareWaveOut(WaveOut*, std::int16_t*, std::uint32_t) {}
void startWaveOut(WaveOut*) {}
std::uint64_t waveOutBytesPlayed(WaveOut*) {
    return 0;
}
void resetWaveOut(WaveOut*) {}
void unprepareWaveOut(WaveOut*) {}
void closeWaveOut(WaveOut*) {}

RenderThread* startRenderThread(ThreadMain) {
    return nullptr;
}
void joinRenderThread(RenderThread*) {}
void restRenderThread(std::uint32_t) {}
void wakeRenderThread(RenderThread*) {}
void sleepMilliseconds(std::uint32_t) {}

std::int32_t showAboutBox(const char*, const char*, std::uint32_t) {
    return 0;
}

} // namespace tarvolin::platform
