#pragma once
// The tool's commands. Each returns the process exit status; every failure has printed one line
// on stderr by then.
#include <cstdint>
#include <string>

namespace tool {

// Where a module comes from: a file, a song-bank selector (1..28) or the Java build's module.
struct ModuleSource {
    std::string path;
    std::int32_t selector = 0;
    bool java = false;
};

struct RenderOptions {
    ModuleSource input;
    std::string output;
    double seconds = 60;
};

struct PlayOptions {
    ModuleSource input;
    double seconds = 0; // 0: until Enter or Ctrl-C
};

int render(const RenderOptions& options);
int info(const ModuleSource& input);
int bank();
int pick(std::int64_t second);
int play(const PlayOptions& options);

// One line on stderr, prefixed with the tool's name; returns the failure status.
int fail(const std::string& message);

// Output frames for a duration, rounded to the nearest frame.
std::int64_t framesFor(double seconds);

} // namespace tool
