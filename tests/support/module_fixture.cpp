/*
 * Serves fixture bytes as if they were a file. serveBytes keeps the vector's address and installs
 * hooks whose open wraps it in a memory stream, so the vector must outlive every open. The name
 * load passes is ignored by openServed.
 */
#include "module_fixture.h"

#include "memory_stream.h"
#include "stream.h"

namespace fixture {

namespace {
const std::vector<std::uint8_t>* served = nullptr;

void* openServed(const char*) {
    return tarvolin::memoryStreamCreate(served->data(), static_cast<std::int32_t>(served->size()));
}
} // namespace

void serveBytes(const std::vector<std::uint8_t>& bytes) {
    served = &bytes;
    tarvolin::setStreamHooks(openServed, tarvolin::memoryStreamClose, tarvolin::memoryStreamRead,
                             tarvolin::memoryStreamSeek, tarvolin::memoryStreamTell);
}

ModulePtr load(const std::vector<std::uint8_t>& bytes, tarvolin::SampleDataHook hook) {
    serveBytes(bytes);
    return ModulePtr(tarvolin::createModule("!", hook));
}

} // namespace fixture
