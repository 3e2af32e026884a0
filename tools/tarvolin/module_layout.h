#pragma once
// What the tool reads from a module file beyond what the engine keeps: the names (where XM
// authors write their messages) and whether the file holds everything its headers announce.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tool {

struct InstrumentNames {
    std::string name;
    std::vector<std::string> samples;
};

struct ModuleLayout {
    std::string title;
    std::string tracker;
    std::vector<InstrumentNames> instruments;
    std::size_t announcedBytes = 0; // where the file ends when it holds all it announces
    // Empty for a whole file; otherwise where the bytes ran out ("pattern 3's data") and what
    // follows it that the file lacks ("patterns 3-4, instruments 1-12").
    std::string endedIn;
    std::string missing;
};

// Walks the file as the loader does: 9-byte pattern headers, instrument headers of their stated
// size, 40-byte sample headers, then each instrument's sample data.
ModuleLayout readLayout(const std::vector<std::uint8_t>& bytes);

// A fixed-length text field without its padding; bytes outside printable ASCII become '?'.
std::string fieldText(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                      std::size_t length);

} // namespace tool
