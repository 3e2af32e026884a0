/*
 * Checks the random source and the song bank. A fixed seed must give a fixed draw sequence, and
 * randomInRangeAt must map a second onto a bounded selector the same way every time.
 * imageForSelector must turn selectors into image numbers. The range tests rely on randomInRangeAt
 * seeding with the second and using the third draw, which secondWithThirdDraw reproduces.
 */
#include "random.h"
#include "song_bank.h"

#include <gtest/gtest.h>

using namespace tarvolin;

namespace {

TEST(Random, IsTheFifteenBitLinearCongruentialGenerator) {
    // The well-known sequence of this generator after seeding with 1.
    seedRandom(1);
    EXPECT_EQ(drawRandom(), 41);
    EXPECT_EQ(drawRandom(), 18467);
    EXPECT_EQ(drawRandom(), 6334);
    EXPECT_EQ(drawRandom(), 26500);
}

// The first second whose third draw after seeding is `draw`.
std::int64_t secondWithThirdDraw(std::int32_t draw) {
    // The search returns only on a match, so a draw that no seed reaches would hang the test.
    for (std::int64_t second = 0;; ++second) {
        seedRandom(static_cast<std::uint32_t>(second));
        drawRandom();
        drawRandom();
        if (drawRandom() == draw) return second;
    }
}

// 0 and 32767 are the smallest and largest 15-bit draws, so they must land on the two ends of the
// range. For example, 32767 × 28 / 32768 floors to 27, plus 1 gives 28.
TEST(Random, RangeEndsComeFromTheExtremeDraws) {
    EXPECT_EQ(randomInRangeAt(secondWithThirdDraw(0), 1, 28), 1);
    EXPECT_EQ(randomInRangeAt(secondWithThirdDraw(32767), 1, 28), 28);
    // floor(r × 28 / 32768): 1170 is the last draw of selector 1, 1171 the first of 2.
    EXPECT_EQ(randomInRangeAt(secondWithThirdDraw(1170), 1, 28), 1);
    EXPECT_EQ(randomInRangeAt(secondWithThirdDraw(1171), 1, 28), 2);
}

// Bounds 5..5 leave one choice. Bounds 28..1 must pick exactly as 1..28 does for the same second.
TEST(Random, EqualAndSwappedBounds) {
    for (std::int64_t second : {0LL, 1LL, 1234567LL, 1765000000LL}) {
        EXPECT_EQ(randomInRangeAt(second, 5, 5), 5);
        EXPECT_EQ(randomInRangeAt(second, 28, 1), randomInRangeAt(second, 1, 28));
    }
}

TEST(SongBank, PicksStayInRangeAndNeverReachImageFour) {
    // The array is indexed by the selector itself, so slot 0 stays unused.
    std::int32_t seen[SelectorCount + 1] = {};
    // Over 200000 consecutive seconds, every pick must stay in 1..SelectorCount and none may map
    // to image 4. Each selector must also come up at least once.
    for (std::int64_t second = 1765000000; second < 1765000000 + 200000; ++second) {
        const std::int32_t selector = randomInRangeAt(second, 1, SelectorCount);
        ASSERT_GE(selector, 1);
        ASSERT_LE(selector, SelectorCount);
        ASSERT_NE(imageForSelector(selector), 4) << second;
        ++seen[selector];
    }
    for (std::int32_t selector = 1; selector <= SelectorCount; ++selector)
        EXPECT_GT(seen[selector], 0) << "selector " << selector << " never picked";
}

TEST(SongBank, SelectorsOutsideTheTableNameTheDefaultImage) {
    // Selectors below 1 or above 28 fall back to 25. Selectors 5 and 26 inside the table also name
    // 25, so 25 is not only the fallback.
    for (std::int32_t selector : {-1, 0, 29, 1000})
        EXPECT_EQ(imageForSelector(selector), 25);
    EXPECT_EQ(imageForSelector(1), 2);
    EXPECT_EQ(imageForSelector(3), 2);
    EXPECT_EQ(imageForSelector(5), 25);
    EXPECT_EQ(imageForSelector(26), 25);
    EXPECT_EQ(imageForSelector(28), 27);
}

} // namespace
