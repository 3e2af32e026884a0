// Compares what a sound device received with the offline render of the same module.
//
//   compare_streams device CAPTURE.raw RENDER.wav
//     The raw 16-bit stereo stream that SDL's disk driver wrote. SDL plays silence from the moment
//     it opens a device until it is started, so the stream may begin with zeros; after them it must
//     equal the render from its first frame, byte for byte, to its very end.
//
//   compare_streams recording CAPTURE.raw RENDER.wav SECONDS
//     A recording of a sound server's output. The recording starts and stops on its own clock and
//     the server may drop or pad a little around an underrun, so it is cut into stretches that
//     each equal the render exactly somewhere; the stretches must follow the render in order, start
//     at its beginning, hold every sound the recording has, and cover at least half of the play.
#include <sndfile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

bool readRaw(const char* path, Samples& samples) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return bytes.size() % 4 == 0;
}

bool readWav(const char* path, Samples& samples) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (!file) return false;
    samples.resize(static_cast<std::size_t>(info.frames) * 2);
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    return info.channels == 2 && info.samplerate == 44100 && read == info.frames;
}

std::size_t firstSound(const Samples& s, std::size_t from = 0) {
    while (from < s.size() && s[from] == 0)
        ++from;
    return from;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "compare_streams: %s\n", message.c_str());
    return 1;
}

std::string seconds(std::size_t samples) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(samples) / 88200.0);
    return text;
}

int compareDeviceStream(const Samples& capture, const Samples& render) {
    const std::size_t captured = firstSound(capture);
    const std::size_t rendered = firstSound(render);
    if (captured == capture.size()) return fail("the device stream is silent");
    if (captured < rendered) return fail("the device stream starts inside the render");
    const std::size_t preRoll = captured - rendered;
    if (preRoll % 2 != 0) return fail("the device stream is not frame-aligned");
    const std::size_t length = capture.size() - preRoll;
    if (length > render.size()) return fail("the render is shorter than the device stream");
    for (std::size_t i = 0; i < length; ++i) {
        if (capture[preRoll + i] != render[i])
            return fail("the device stream differs from the render at " + seconds(i));
    }
    std::printf("device stream: %s equal to the render byte for byte, after %zu bytes of silence "
                "before the device started\n",
                seconds(length).c_str(), 2 * preRoll);
    return 0;
}

int compareRecording(const Samples& capture, const Samples& render, double played) {
    constexpr std::size_t window = 256; // samples that must match before a stretch counts
    std::size_t at = firstSound(capture);
    if (at == capture.size()) return fail("the recording is silent");
    std::size_t renderEnd = 0; // where the previous stretch ended in the render
    std::size_t matched = 0;
    int stretches = 0;
    while (at < capture.size()) {
        // Find this stretch in the render, after the previous one, on a frame boundary.
        std::size_t found = render.size();
        const std::size_t start = at - at % 2;
        if (start + window <= capture.size()) {
            for (std::size_t r = renderEnd - renderEnd % 2; r + window <= render.size(); r += 2) {
                std::size_t k = 0;
                while (k < window && capture[start + k] == render[r + k])
                    ++k;
                if (k == window) {
                    found = r;
                    break;
                }
            }
        }
        if (found == render.size())
            return fail("sound at " + seconds(start) + " of the recording is not in the render" +
                        " after " + seconds(renderEnd));
        if (stretches == 0 && found > 2 * 4410)
            return fail("the recording begins " + seconds(found) + " into the render");
        std::size_t end = start;
        while (end < capture.size() && end - start + found < render.size() &&
               capture[end] == render[end - start + found])
            ++end;
        ++stretches;
        matched += end - start;
        renderEnd = found + (end - start);
        at = firstSound(capture, end);
    }
    // A fresh server may take a while to start a new stream and drops what it still holds when
    // the stream closes: half of the play must have come through.
    const auto wanted = static_cast<std::size_t>(played / 2 * 88200.0);
    if (matched < wanted)
        return fail("only " + seconds(matched) + " of the recording equal the render");
    std::printf("recording: %s equal to the render in %d stretch%s, in order from its start\n",
                seconds(matched).c_str(), stretches, stretches == 1 ? "" : "es");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "device" && argc == 4) || (mode == "recording" && argc == 5))) {
        std::fprintf(stderr, "usage: compare_streams device CAPTURE.raw RENDER.wav\n"
                             "       compare_streams recording CAPTURE.raw RENDER.wav SECONDS\n");
        return 2;
    }
    Samples capture;
    Samples render;
    if (!readRaw(argv[2], capture)) return fail(std::string("cannot read ") + argv[2]);
    if (!readWav(argv[3], render)) return fail(std::string("cannot read ") + argv[3]);
    if (mode == "device") return compareDeviceStream(capture, render);
    return compareRecording(capture, render, std::atof(argv[4]));
}
