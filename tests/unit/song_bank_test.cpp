// Every selector of the song bank loads through the library's own open path and plays.
#include "memory_stream.h"
#include "module.h"
#include "output.h"
#include "song_bank.h"
#include "stream.h"

#include <gtest/gtest.h>

using namespace tarvolin;

namespace {

// Selector for the next open; the hook gets only a name, so the loop passes the selector here.
std::int32_t openedSelector = 0;

// Ignores the name and opens the song bank entry for openedSelector.
void* openSelector(const char*) {
    return songBankOpenSelector(openedSelector);
}

TEST(SongBank, EverySelectorLoadsAndSounds) {
    setStreamHooks(openSelector, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    for (openedSelector = 1; openedSelector <= SelectorCount; ++openedSelector) {
        // The name only has to be passed, since openSelector ignores it.
        Module* module = createModule("!", nullptr);
        ASSERT_NE(module, nullptr) << "selector " << openedSelector;
        ASSERT_TRUE(startOfflineOutput(module));
        std::int64_t energy = 0;
        for (std::int32_t segment = 0; segment < 2 * segmentCount; ++segment) {
            // Ring offset of the segment about to render, at two samples per frame, read before
            // renderSegment runs.
            const std::int32_t first = output.renderIndex * segmentFrames * 2;
            renderSegment();
            for (std::int32_t k = 0; k < segmentFrames * 2; ++k)
                energy +=
                    output.ring[first + k] < 0 ? -output.ring[first + k] : output.ring[first + k];
        }
        // The sum of absolute sample values must be positive.
        EXPECT_GT(energy, 0) << "selector " << openedSelector << " is silent for 4 seconds";
        EXPECT_TRUE(destroyModule(module));
    }
}

} // namespace
