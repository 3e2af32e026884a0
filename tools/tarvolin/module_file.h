#pragma once
// Reads a module file into memory and loads it through the stream hooks and a memory stream,
// exactly as the libraries load their embedded images.
#include "module.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tool {

struct ModuleDeleter {
    void operator()(tarvolin::Module* module) const { tarvolin::destroyModule(module); }
};
using ModulePtr = std::unique_ptr<tarvolin::Module, ModuleDeleter>;

struct ModuleFile {
    std::vector<std::uint8_t> bytes;
    ModulePtr module;
};

// The loaded module, or null after one line on stderr saying why.
bool loadModuleFile(const std::string& path, ModuleFile& file);

} // namespace tool
