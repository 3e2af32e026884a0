#include "commands.h"
#include "module_file.h"

#include <cstdio>
#include <string>

namespace tool {

namespace {

// A fixed-length text field of the XM header, without its padding.
std::string headerText(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                       std::size_t length) {
    std::string text;
    for (std::size_t i = offset; i < offset + length && i < bytes.size(); ++i) {
        const auto c = static_cast<char>(bytes[i]);
        if (c == '\0') break;
        text += (c >= 32 && c < 127) ? c : '?';
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string envelope(std::uint8_t type, std::uint8_t points, std::uint8_t sustain,
                     std::uint8_t loopStart, std::uint8_t loopEnd) {
    if (!(type & tarvolin::EnvelopeOn)) return "off";
    std::string text = std::to_string(points) + " points";
    if (type & tarvolin::EnvelopeSustain) text += ", sustain " + std::to_string(sustain);
    if (type & tarvolin::EnvelopeLoop)
        text += ", loop " + std::to_string(loopStart) + "-" + std::to_string(loopEnd);
    return text;
}

const char* loopName(std::uint8_t kind) {
    if (kind & tarvolin::LoopForward) return "forward";
    if (kind & tarvolin::LoopPingPong) return "ping-pong";
    return "none";
}

} // namespace

int info(const std::string& input) {
    ModuleFile file;
    if (!loadModuleFile(input, file)) return 1;
    const tarvolin::Module& m = *file.module;
    std::printf("name: %s\n", headerText(file.bytes, 17, 20).c_str());
    std::printf("tracker: %s\n", headerText(file.bytes, 38, 20).c_str());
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
        std::printf("instrument %d: samples %d, volume envelope %s, panning envelope %s, "
                    "fadeout %u, vibrato %u/%u/%u/%u\n",
                    i + 1, ins.sampleCount,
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
            std::printf("  sample %d.%d: frames %u, loop %s %u+%u, volume %u, finetune %d, "
                        "panning %d, relative-note %d\n",
                        i + 1, j + 1, s.length, loopName(s.loopKind), s.loopStart, s.loopLength,
                        s.volume, s.finetune, s.panning, s.relativeNote);
        }
    }
    return 0;
}

} // namespace tool
