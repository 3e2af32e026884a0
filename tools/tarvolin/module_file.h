#pragma once
// Reads a module file into memory and loads it through the stream hooks and a memory stream,
// exactly as the libraries load their embedded images.
#include "commands.h"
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

// Loads the module; false after one line on stderr saying why.
bool loadModuleFile(const ModuleSource& source, ModuleFile& file);

// The name of a source in messages: the path, "song-bank selector N" or "the Java module".
std::string describe(const ModuleSource& source);

// The bytes of a song-bank selector's image or of the Java build's module.
std::vector<std::uint8_t> embeddedImage(const ModuleSource& source);

} // namespace tool
