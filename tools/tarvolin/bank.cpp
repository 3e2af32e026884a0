#include "commands.h"
#include "module_file.h"

#include "random.h"
#include "song_bank.h"

#include <cstdio>

namespace tool {

int bank() {
    std::printf("%-8s %5s %6s %8s %8s %11s %11s %7s %5s %3s %11s\n", "selector", "image", "bytes",
                "channels", "patterns", "instruments", "song-length", "restart", "speed", "bpm",
                "frequencies");
    for (std::int32_t selector = 1; selector <= tarvolin::SelectorCount; ++selector) {
        ModuleFile file;
        if (!loadModuleFile(ModuleSource{"", selector, false}, file)) return 1;
        const tarvolin::Module& m = *file.module;
        std::printf("%-8d %5d %6zu %8d %8d %11d %11d %7d %5d %3d %11s\n", selector,
                    tarvolin::imageForSelector(selector), file.bytes.size(), m.channelCount,
                    m.patternCount, m.instrumentCount, m.songLength, m.restartPosition,
                    m.defaultSpeed, m.defaultBpm,
                    (m.flags & tarvolin::FlagLinearFrequencies) ? "linear" : "amiga");
    }
    return 0;
}

int pick(std::int64_t second) {
    std::printf("%d\n", tarvolin::randomInRangeAt(second, 1, tarvolin::SelectorCount));
    return 0;
}

} // namespace tool
