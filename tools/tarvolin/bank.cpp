/*
 * bank lists every song-bank selector from 1 to SelectorCount, loading each embedded module the
 * same way the other commands do and measuring how long it plays, up to songSearchFrames. pick
 * prints the selector that randomInRangeAt chooses for a given second.
 */
#include "commands.h"
#include "module_file.h"
#include "module_layout.h"

#include "random.h"
#include "song_bank.h"
#include "song_end.h"

#include <cstdio>

namespace tool {

int bank() {
    std::printf("%-8s %5s %-20s %9s %6s %8s %8s %11s %11s %7s %5s %3s %11s\n", "selector", "image",
                "title", "duration", "bytes", "channels", "patterns", "instruments", "song-length",
                "restart", "speed", "bpm", "frequencies");
    for (std::int32_t selector = 1; selector <= tarvolin::SelectorCount; ++selector) {
        ModuleFile file;
        // If one selector fails to load, listing stops with status 1 after loadModuleFile's
        // message.
        if (!loadModuleFile(ModuleSource{"", selector, false}, file)) return 1;
        const std::string title = readLayout(file.bytes).title;
        const tarvolin::SongLength length =
            tarvolin::measureSongLength(file.module.get(), songSearchFrames);
        const std::string duration =
            length.kind == tarvolin::SongLengthKind::Ended ? clockText(length.frames) : "endless";
        const tarvolin::Module& m = *file.module;
        std::printf("%-8d %5d %-20s %9s %6zu %8d %8d %11d %11d %7d %5d %3d %11s\n", selector,
                    tarvolin::imageForSelector(selector), title.c_str(), duration.c_str(),
                    file.bytes.size(), m.channelCount, m.patternCount, m.instrumentCount,
                    m.songLength, m.restartPosition, m.defaultSpeed, m.defaultBpm,
                    (m.flags & tarvolin::FlagLinearFrequencies) ? "linear" : "amiga");
    }
    return 0;
}

int pick(std::int64_t second) {
    std::printf("%d\n", tarvolin::randomInRangeAt(second, 1, tarvolin::SelectorCount));
    return 0;
}

} // namespace tool
