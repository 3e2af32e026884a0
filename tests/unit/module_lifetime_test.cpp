// Creating and destroying modules, including every way a load can stop half-way. The ASan build's
// leak checker proves that what a failed load allocated is freed.
#include "module_fixture.h"
#include "xm_writer.h"

#include "allocation.h"
#include "memory_stream.h"
#include "stream.h"

#include <gtest/gtest.h>

using namespace tarvolin;

namespace {

// Two channels, an order list that refers to pattern 3, three instruments each with an 8-bit and a
// 16-bit sample, and one instrument with no samples. This gives a failed load many separate
// allocations to free.
xmw::Module richModule() {
    xmw::Module m;
    m.channels = 2;
    m.orders = {0, 1, 3};
    m.addPattern(4).at(0, 0) = {xmw::note("C-4"), 1, 0, 0, 0};
    m.addPattern(2);
    for (int i = 0; i < 3; ++i) {
        xmw::Instrument ins;
        for (int k = 0; k < 2; ++k) {
            xmw::Sample s;
            s.frames = {1, 2, 3, 4};
            s.sixteenBit = k == 1;
            ins.samples.push_back(s);
        }
        m.instruments.push_back(ins);
    }
    m.instruments.push_back(xmw::Instrument{}); // no samples
    return m;
}

TEST(ModuleLifetime, DestroyNullIsFalse) {
    EXPECT_FALSE(destroyModule(nullptr));
}

void* openNothing(const char*) {
    return nullptr;
}

TEST(ModuleLifetime, CreateFailsWhenTheStreamDoesNotOpen) {
    setStreamHooks(openNothing, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    EXPECT_EQ(createModule("!", nullptr), nullptr);
    setStreamHooks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(createModule("!", nullptr), nullptr);
}

TEST(ModuleLifetime, LoadThatFailsAtTheThirdInstrumentIsFreedWhole) {
    xmw::Module m = richModule();
    // An impossible sample count in the third instrument makes the load fail after the first two
    // instruments are fully allocated.
    m.instruments[2].sampleCountOverride = 17;
    const auto bytes = xmw::write(m);
    EXPECT_FALSE(fixture::load(bytes));
}

TEST(ModuleLifetime, ModuleWithoutInstruments) {
    xmw::Module m = richModule();
    m.instruments.clear();
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->instruments, nullptr);
    // Four patterns are reported although only two were added; the order list refers to pattern 3.
    EXPECT_EQ(module->patternCount, 4);
    EXPECT_TRUE(destroyModule(module.release()));
}

// Every allocation count from 0 upward is tried, until the first count at which the load succeeds.
TEST(ModuleLifetime, EveryFailedAllocationFailsTheLoadCleanly) {
    const auto bytes = xmw::write(richModule());
    fixture::serveBytes(bytes);
    int failures = 0;
    for (std::int32_t allowed = 0;; ++allowed) {
        // Lets `allowed` allocations succeed before the rest fail. Resetting to -1 right after the
        // call keeps the limit away from destroyModule and the checks.
        failAllocationsAfter(allowed);
        Module* module = createModule("!", nullptr);
        failAllocationsAfter(-1);
        if (module) {
            EXPECT_TRUE(destroyModule(module));
            break;
        }
        ++failures;
        // Bounds the loop so that a load which never succeeds fails the test instead of hanging.
        ASSERT_LT(allowed, 200) << "the load never succeeded";
    }
    // Module, stream, memory stream, patterns and their cells, instruments, samples and data.
    EXPECT_GT(failures, 15);
}

} // namespace
