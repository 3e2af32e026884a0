#include "commands.h"
#include "module_file.h"

#include "output.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace tool {

namespace {

// The output format follows the file's extension.
bool formatFor(const std::string& path, int& format) {
    const auto dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "wav")
        format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    else if (extension == "flac")
        format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    else if (extension == "ogg")
        format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else
        return false;
    return true;
}

} // namespace

int render(const RenderOptions& options) {
    int format = 0;
    if (!formatFor(options.output, format))
        return fail("cannot write " + options.output + ": use .wav, .flac or .ogg");
    ModuleFile file;
    if (!loadModuleFile(options.input, file)) return 1;
    // The same reset and the same segments as the device path: the stream a device receives.
    if (!tarvolin::startOfflineOutput(file.module.get())) return fail("out of memory");

    SF_INFO info{};
    info.samplerate = tarvolin::sampleRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* out = sf_open(options.output.c_str(), SFM_WRITE, &info);
    if (!out) {
        tarvolin::stopOutput(file.module.get());
        return fail("cannot write " + options.output + ": " + sf_strerror(nullptr));
    }
    std::int64_t left = framesFor(options.seconds);
    bool written = true;
    while (left > 0 && written) {
        const std::int32_t segment = tarvolin::output.renderIndex;
        tarvolin::renderSegment();
        const std::int64_t n = std::min<std::int64_t>(left, tarvolin::segmentFrames);
        const short* frames =
            tarvolin::output.ring + 2 * std::size_t(segment) * tarvolin::segmentFrames;
        written = sf_writef_short(out, frames, n) == n;
        left -= n;
    }
    tarvolin::stopOutput(file.module.get());
    const bool closed = sf_close(out) == 0;
    if (!written || !closed) return fail("cannot write " + options.output);
    return 0;
}

} // namespace tool
