/*
 * Tests a memory stream over a ten-byte image, and the hook table that the generic stream calls go
 * through. Memory reads hand back only the bytes that are left and write nothing past them. Memory
 * seeks clamp the cursor to 0..10 and look only at the low byte of whence. setStreamHooks installs
 * five callbacks; a set with a null entry comes out cleared, and then streamOpen gives null. The
 * hooks stay installed after a test, so each hook test installs its own set first.
 */
#include "memory_stream.h"
#include "stream.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace tarvolin;

namespace {

// Each byte equals its index, so a delivered byte at k must equal position + k.
const std::array<std::uint8_t, 10> image{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Puts the cursor at position directly, with no seek, so the read cases do not depend on the seek
// rules.
MemoryStream at(std::int32_t position) {
    return MemoryStream{10, position, image.data()};
}

struct ReadCase {
    const char* what;
    std::int32_t position;
    // count is the number of bytes asked for, delivered is the expected return value, and
    // positionAfter is the cursor after the read.
    std::int32_t count;
    std::int32_t delivered;
    std::int32_t positionAfter;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }
};

class MemoryStreamRead : public testing::TestWithParam<ReadCase> {};

TEST_P(MemoryStreamRead, DeliversWhatIsLeftAndNeverMore) {
    const ReadCase& c = GetParam();
    MemoryStream ms = at(c.position);
    std::array<std::uint8_t, 16> buffer;
    // The 0xEE sentinel shows any byte written beyond the delivered ones; the buffer has room for
    // more than the whole image.
    buffer.fill(0xEE);
    EXPECT_EQ(memoryStreamRead(buffer.data(), c.count, &ms), c.delivered);
    EXPECT_EQ(ms.position, c.positionAfter);
    for (std::int32_t k = 0; k < 16; ++k) {
        if (k < c.delivered)
            EXPECT_EQ(buffer[static_cast<std::size_t>(k)],
                      image[static_cast<std::size_t>(c.position + k)])
                << k;
        else
            EXPECT_EQ(buffer[static_cast<std::size_t>(k)], 0xEE)
                << "byte " << k << " past the delivered ones was written";
    }
}

// Example: from position 6, a count of 10 finds four bytes left, delivers 4 and leaves the cursor
// at 10. Position 6 plus 0x7FFFFFFF would pass the 32-bit range, yet the read still delivers only
// those four.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryStreamRead,
                         testing::Values(ReadCase{"ends exactly at the end", 6, 4, 4, 10},
                                         ReadCase{"at the end", 10, 4, 0, 10},
                                         ReadCase{"ten with four left", 6, 10, 4, 10},
                                         ReadCase{"inside", 2, 3, 3, 5},
                                         ReadCase{"negative count", 2, -5, 0, 2},
                                         ReadCase{"count that would wrap", 6, 0x7FFFFFFF, 4, 10}),
                         fixture::caseName<ReadCase>);

TEST(MemoryStreamSeek, ClampsToTheImageAndLooksOnlyAtTheLowByteOfWhence) {
    struct Case {
        std::int32_t from, offset, whence, expected;
    };
    // whence 0 counts from the start, 1 from the cursor and 2 from the end. Example: from the end,
    // -11 gives 10 - 11 = -1, which clamps to 0. 256 has low byte 0, so offset 7 lands on 7.
    const Case cases[] = {
        {4, 0, 2, 10},          // end
        {4, 3, 2, 10},          // past the end stops there
        {4, 7, 3, 4},           // unknown whence keeps the position
        {4, 7, 256, 7},         // 256 counts as 0
        {4, 12, 0, 10},         // beyond size
        {4, 3, 1, 7},           // relative
        {4, -2, 1, 2},          // backwards
        {4, -9, 0, 0},          // before the start stops at the start
        {4, -20, 1, 0},         // relative, before the start
        {4, -11, 2, 0},         // from the end, before the start
        {4, 0x7FFFFFFF, 1, 10}, // a sum that would overflow 32 bits
    };
    for (const Case& c : cases) {
        MemoryStream ms = at(c.from);
        memoryStreamSeek(&ms, c.offset, c.whence);
        EXPECT_EQ(ms.position, c.expected) << c.from << " " << c.offset << " " << c.whence;
        EXPECT_EQ(memoryStreamTell(&ms), c.expected);
    }
}

// Ignores the name; each call makes a new stream over the image, whose cursor starts at 0.
void* openImage(const char*) {
    return memoryStreamCreate(image.data(), 10);
}

TEST(StreamHooks, InstalledWholeOrClearedWhole) {
    setStreamHooks(openImage, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    EXPECT_TRUE(streamHooksComplete());
    // A single null callback clears the table, so open and read come back null as well.
    setStreamHooks(openImage, memoryStreamClose, memoryStreamRead, memoryStreamSeek, nullptr);
    EXPECT_FALSE(streamHooksComplete());
    EXPECT_EQ(streamHooks().open, nullptr);
    EXPECT_EQ(streamHooks().read, nullptr);
    // With the table cleared no stream opens.
    EXPECT_EQ(streamOpen("!"), nullptr);
}

TEST(Stream, OperatesThroughTheHooksAndAcceptsNull) {
    setStreamHooks(openImage, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    Stream* stream = streamOpen("!");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(streamTell(stream), 0);
    std::uint8_t buffer[3] = {};
    EXPECT_EQ(streamRead(buffer, 3, stream), 3);
    EXPECT_EQ(buffer[2], 2);
    // Seeking -1 from the end of the ten bytes lands on 9.
    streamSeek(stream, -1, 2);
    EXPECT_EQ(streamTell(stream), 9);
    streamClose(stream);

    // Calls on a null stream are accepted: read and tell return 0, and seek and close do nothing
    // visible here.
    EXPECT_EQ(streamRead(buffer, 3, nullptr), 0);
    EXPECT_EQ(streamTell(nullptr), 0);
    streamSeek(nullptr, 1, 0);
    streamClose(nullptr);
}

void* openNothing(const char*) {
    return nullptr;
}

// The table is complete here, so the null comes only from the open callback.
TEST(Stream, OpenFailsWhenTheCallbackFails) {
    setStreamHooks(openNothing, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    EXPECT_EQ(streamOpen("!"), nullptr);
}

} // namespace
