// The committed images are exactly what songgen composes from source.
#include "images.h"

#include "bank.h"

#include <gtest/gtest.h>

namespace {

TEST(SongBankRegeneration, EveryImageMatchesTheCommittedFile) {
    const std::vector<songgen::BankFile> bank = songgen::buildBank();
    // The bank is expected to hold exactly 28 files.
    ASSERT_EQ(bank.size(), 28u);
    for (const songgen::BankFile& f : bank) {
        EXPECT_EQ(f.path, images::pathOf(f.image));
        const auto committed = images::read(f.image);
        // Sizes are compared first, so the byte loop below never indexes past f.bytes.
        ASSERT_EQ(committed.size(), f.bytes.size()) << f.path;
        std::size_t first = 0;
        // Finds the first byte that differs, so a failure names an offset instead of printing both
        // vectors.
        while (first < committed.size() && committed[first] == f.bytes[first])
            ++first;
        EXPECT_EQ(first, committed.size()) << f.path << " differs from byte " << first;
    }
}

TEST(SongBankRegeneration, IsTheSameTwice) {
    // buildBank(7) is expected to yield one file; building it twice must give identical bytes.
    const auto a = songgen::buildBank(7), b = songgen::buildBank(7);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].bytes, b[0].bytes);
}

} // namespace
