// What the wave-out device itself costs, with no library in between: waveOutOpen, the first
// waveOutWrite of a looping buffer, waveOutReset and waveOutClose, timed on their own after 0,
// 0.1, 1 and 3 seconds of play (milliseconds: median, 95th percentile, longest). Beside
// call_latency it tells how much of a host's wait in play and stop is the system's own.
//   wave_out_cost [CALLS]
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double now() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void report(double after, const char* name, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
    };
    std::printf("%-6.1f %-14s %9.2f %9.2f %9.2f\n", after, name, at(0.5), at(0.95), values.back());
}

} // namespace

int main(int argc, char** argv) {
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100 * 4;
    std::vector<short> ring(88200 * 2); // two seconds of silence, as the library's ring
    std::printf("%-6s %-14s %9s %9s %9s\n", "after", "call", "median", "p95", "longest");
    int failures = 0;
    for (const double after : {0.0, 0.1, 1.0, 3.0}) {
        std::vector<double> opens, writes, resets, closes;
        for (int i = 0; i < calls; ++i) {
            HWAVEOUT device = nullptr;
            double t = now();
            if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) !=
                MMSYSERR_NOERROR) {
                ++failures;
                continue;
            }
            opens.push_back(now() - t);
            WAVEHDR header{};
            header.lpData = reinterpret_cast<LPSTR>(ring.data());
            header.dwBufferLength = static_cast<DWORD>(ring.size() * sizeof(short));
            header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
            header.dwLoops = 0xFFFFFFFF;
            waveOutPrepareHeader(device, &header, sizeof header);
            t = now();
            waveOutWrite(device, &header, sizeof header);
            writes.push_back(now() - t);
            Sleep(static_cast<DWORD>(after * 1000));
            t = now();
            waveOutReset(device);
            resets.push_back(now() - t);
            waveOutUnprepareHeader(device, &header, sizeof header);
            t = now();
            waveOutClose(device);
            closes.push_back(now() - t);
        }
        if (opens.empty()) break;
        report(after, "waveOutOpen", opens);
        report(after, "waveOutWrite", writes);
        report(after, "waveOutReset", resets);
        report(after, "waveOutClose", closes);
        std::fflush(stdout);
    }
    if (failures) std::printf("%d opens failed\n", failures);
    return failures == 0 ? 0 : 1;
}
