/*
 * info loads a module and prints one "key: value" line for each header value, then one line per
 * instrument and one indented line per sample. Names come from readLayout's walk over the raw
 * bytes, and counts and settings come from the loaded Module; the two are matched by position. A
 * name with no layout entry for its index prints as an empty string.
 */
#include "commands.h"
#include "module_file.h"
#include "module_layout.h"

#include "song_end.h"

#include <cstdio>
#include <string>

namespace tool {

namespace {

std::string envelope(std::uint8_t type, std::uint8_t points, std::uint8_t sustain,
                     std::uint8_t loopStart, std::uint8_t loopEnd) {
    // For example, an envelope that is on, with 6 points, sustain at 2 and a loop from 1 to 4,
    // gives "6 points, sustain 2, loop 1-4".
    if (!(type & tarvolin::EnvelopeOn)) return "off";
    std::string text = std::to_string(points) + " points";
    if (type & tarvolin::EnvelopeSustain) text += ", sustain " + std::to_string(sustain);
    if (type & tarvolin::EnvelopeLoop)
        text += ", loop " + std::to_string(loopStart) + "-" + std::to_string(loopEnd);
    return text;
}

const char* loopName(std::uint8_t kind) {
    // Forward is tested first, so a kind with both bits set reads as forward.
    if (kind & tarvolin::LoopForward) return "forward";
    if (kind & tarvolin::LoopPingPong) return "ping-pong";
    return "none";
}

} // namespace

static std::string durationText(tarvolin::Module* module) {
    // With the ten-hour songSearchFrames, an endless song reads "no end within 10:00:00.0".
    const tarvolin::SongLength length = tarvolin::measureSongLength(module, songSearchFrames);
    if (length.kind != tarvolin::SongLengthKind::Ended)
        return "no end within " + clockText(songSearchFrames);
    char seconds[32];
    // For example, 2646000 frames print as "1:00.0 (60.000 s)".
    std::snprintf(seconds, sizeof seconds, " (%.3f s)", static_cast<double>(length.frames) / 44100);
    return clockText(length.frames) + seconds;
}

int info(const ModuleSource& input) {
    ModuleFile file;
    if (!loadModuleFile(input, file)) return 1;
    const ModuleLayout layout = readLayout(file.bytes);
    const tarvolin::Module& m = *file.module;
    std::printf("name: %s\n", layout.title.c_str());
    std::printf("tracker: %s\n", layout.tracker.c_str());
    std::printf("duration: %s\n", durationText(file.module.get()).c_str());
    std::printf("channels: %d\n", m.channelCount);
    std::printf("patterns: %d\n", m.patternCount);
    std::printf("instruments: %d\n", m.instrumentCount);
    std::printf("song-length: %d\n", m.songLength);
    std::printf("restart: %d\n", m.restartPosition);
    std::printf("speed: %d\n", m.defaultSpeed);
    std::printf("bpm: %d\n", m.defaultBpm);
    std::printf("frequencies: %s\n",
                (m.flags & tarvolin::FlagLinearFrequencies) ? "linear" : "amiga");
    std::printf("bytes: %zu\n", file.bytes.size());
    std::string orders;
    for (std::int32_t i = 0; i < m.songLength; ++i)
        orders += (i ? " " : "") + std::to_string(m.orderTable[i]);
    std::printf("orders: %s\n", orders.c_str());
    for (std::int32_t i = 0; i < m.instrumentCount; ++i) {
        const tarvolin::Instrument& ins = m.instruments[i];
        const auto index = static_cast<std::size_t>(i);
        // Guarded because the layout's count and the loader's count are read separately from the
        // bytes.
        const InstrumentNames* names =
            index < layout.instruments.size() ? &layout.instruments[index] : nullptr;
        // Instruments and samples are numbered from 1, as trackers show them.
        std::printf("instrument %d: \"%s\", samples %d, volume envelope %s, panning envelope %s, "
                    "fadeout %u, vibrato %u/%u/%u/%u\n",
                    i + 1, names ? names->name.c_str() : "", ins.sampleCount,
                    envelope(ins.volumeType, ins.volumePointCount, ins.volumeSustainPoint,
                             ins.volumeLoopStart, ins.volumeLoopEnd)
                        .c_str(),
                    envelope(ins.panningType, ins.panningPointCount, ins.panningSustainPoint,
                             ins.panningLoopStart, ins.panningLoopEnd)
                        .c_str(),
                    ins.fadeout, ins.autoVibratoType, ins.autoVibratoSweep, ins.autoVibratoDepth,
                    ins.autoVibratoRate);
        for (std::int32_t j = 0; j < ins.sampleCount; ++j) {
            const tarvolin::Sample& s = *ins.samples[j];
            const auto slot = static_cast<std::size_t>(j);
            // Sample names get the same guard as instrument names.
            const std::string name =
                names && slot < names->samples.size() ? names->samples[slot] : "";
            std::printf("  sample %d.%d: \"%s\", frames %u, loop %s %u+%u, volume %u, "
                        "finetune %d, panning %d, relative-note %d\n",
                        i + 1, j + 1, name.c_str(), s.length, loopName(s.loopKind), s.loopStart,
                        s.loopLength, s.volume, s.finetune, s.panning, s.relativeNote);
        }
    }
    return 0;
}

} // namespace tool
