// play and stop as a library build runs them, called again from inside a call: the sound system
// may hand the host's thread a window message in the middle of play or stop, and that message may
// call play or stop.
#include "busy_module.h"
#include "case_name.h"
#include "memory_stream.h"
#include "output.h"
#include "player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace tarvolin;

namespace {

std::vector<std::uint8_t> image;
enum class Nested { None, Play, Stop };
Nested nested = Nested::None;
int nestedResult = -1;

void* openImage(const char*) {
    return memoryStreamCreate(image.data(), static_cast<std::int32_t>(image.size()));
}

// Opening the stream is the first thing play does with the host's thread after it began.
void* openAndCallAgain(const char* name) {
    const Nested call = nested;
    nested = Nested::None;
    if (call == Nested::Play) nestedResult = playModule(openImage) ? 1 : 0;
    if (call == Nested::Stop) nestedResult = stopModule() ? 1 : 0;
    return openImage(name);
}

struct NestedCase {
    const char* what;
    Nested call;
    bool playingAfterwards; // what the outer play leaves behind
};

class NestedCall : public testing::TestWithParam<NestedCase> {
  protected:
    void SetUp() override {
#ifndef _WIN32
        setenv("SDL_AUDIODRIVER", "dummy", 1);
#endif
        image = xmw::write(fixture::busyModule(4));
        nestedResult = -1;
    }
    void TearDown() override {
        stopModule();
    }
};

TEST_P(NestedCall, DoesNothingNowAndNeverBreaksTheOuterCall) {
    const NestedCase& c = GetParam();
    for (bool alreadyPlaying : {false, true}) {
        SCOPED_TRACE(alreadyPlaying ? "replacing a playing song" : "from silence");
        if (alreadyPlaying) {
            ASSERT_TRUE(playModule(openImage));
        }
        nested = c.call;
        nestedResult = -1;
        ASSERT_TRUE(playModule(openAndCallAgain));
        EXPECT_EQ(nestedResult, c.call == Nested::None ? -1 : 0);
        EXPECT_EQ(currentModule != nullptr, c.playingAfterwards);
        EXPECT_EQ(output.playingModule != nullptr, c.playingAfterwards);
        EXPECT_EQ(output.device != nullptr, c.playingAfterwards);
        // The calls work as before once nothing is nested any more.
        EXPECT_EQ(stopModule(), c.playingAfterwards);
        EXPECT_FALSE(stopModule());
        EXPECT_EQ(output.ring, nullptr);
        EXPECT_TRUE(threadEnded.load());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Player, NestedCall,
    testing::Values(NestedCase{"Nothing", Nested::None, true},
                    // The outer play goes on; the song it starts is the one that plays.
                    NestedCase{"Play", Nested::Play, true},
                    // The host asked for silence: it comes as soon as the outer play is done.
                    NestedCase{"Stop", Nested::Stop, false}),
    fixture::caseName<NestedCase>);

} // namespace
