#include "playback_reset.h"

#include "channel.h"
#include "tick_driver.h"
#include "voice.h"

namespace tarvolin {

void resetPlayback(Module* module) {
    resetPlayState(module);
    // All 32 records, not only the module's channels: none keeps state from an earlier song.
    for (std::int32_t i = 0; i < ChannelTableSize; ++i) {
        channelTable[i] = Channel{};
        channelTable[i].voice = &voiceTable[i];
    }
    for (std::int32_t i = 0; i < VoiceTableSize; ++i) {
        voiceTable[i] = Voice{};
        voiceTable[i].index = i;
        voiceTable[i].stepInteger = 1;
    }
}

} // namespace tarvolin
