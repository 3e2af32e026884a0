#include "audio_file.h"
#include "commands.h"
#include "module_file.h"
#include "song_clock.h"

#include "output.h"
#include "song_end.h"

#include <algorithm>

namespace tool {

int render(const RenderOptions& options) {
    ModuleFile file;
    if (!loadModuleFile(options.input, file)) return 1;
    tarvolin::Module* module = file.module.get();

    // The length decides the file's format (RF64 past 4 GiB), so it is known before writing: the
    // exact frames asked for, or passes through the song, each one measured as it plays.
    std::int64_t expected = options.frames;
    if (expected == 0) {
        const tarvolin::SongLength pass = tarvolin::measureSongLength(module, songSearchFrames);
        if (pass.kind != tarvolin::SongLengthKind::Ended)
            return fail(describe(options.input) + " does not come to an end within " +
                        clockText(songSearchFrames) + ": give --seconds");
        expected = pass.frames * options.loops;
    }
    attachSongClock(module, options.frames == 0 ? options.loops : 0);
    // The same reset and the same segments as the device path: the stream a device receives.
    if (!tarvolin::startOfflineOutput(module)) return fail("out of memory");

    AudioFile out;
    std::string why;
    if (!openAudioFile(out, options.output, expected, why)) {
        tarvolin::stopOutput(module);
        return fail("cannot write " + options.output + ": " + why);
    }
    std::int64_t written = 0;
    bool ok = true;
    for (;;) {
        // The end of the last pass is known once the segment holding it has been rendered.
        const std::int32_t segment = tarvolin::output.renderIndex;
        tarvolin::renderSegment();
        std::int64_t end = options.frames != 0 ? options.frames : songClockEnd();
        // The clock follows the rules the measure did; should it ever miss, the measure stands.
        if (end < 0 && written >= expected) end = expected;
        std::int64_t n = tarvolin::segmentFrames;
        if (end >= 0) n = std::min<std::int64_t>(n, end - written);
        if (n <= 0) break;
        const short* frames =
            tarvolin::output.ring + 2 * std::size_t(segment) * tarvolin::segmentFrames;
        if (!writeFrames(out, frames, n, why)) {
            ok = false;
            break;
        }
        written += n;
        if (end >= 0 && written >= end) break;
    }
    tarvolin::stopOutput(module);
    if (!ok) {
        abandonAudioFile(out);
        return fail("cannot write " + options.output + ": " + why);
    }
    if (!closeAudioFile(out, why)) return fail("cannot write " + options.output + ": " + why);
    return 0;
}

} // namespace tool
