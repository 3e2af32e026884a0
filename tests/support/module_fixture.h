#pragma once
// Loads module bytes through the same memory-stream path the library builds use.
#include "module.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fixture {

struct ModuleDeleter {
    void operator()(tarvolin::Module* module) const { tarvolin::destroyModule(module); }
};
using ModulePtr = std::unique_ptr<tarvolin::Module, ModuleDeleter>;

// Installs stream hooks whose open callback serves `bytes` (kept alive by the caller).
void serveBytes(const std::vector<std::uint8_t>& bytes);
ModulePtr load(const std::vector<std::uint8_t>& bytes, tarvolin::SampleDataHook hook = nullptr);

} // namespace fixture
