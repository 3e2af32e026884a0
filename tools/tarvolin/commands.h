#pragma once
// The tool's commands. Each returns the process exit status; every failure has printed one line
// on stderr by then.
#include <cstdint>
#include <string>

namespace tool {

struct RenderOptions {
    std::string input;
    std::string output;
    double seconds = 60;
};

struct PlayOptions {
    std::string input;
    double seconds = 0; // 0: until Enter or Ctrl-C
};

int render(const RenderOptions& options);
int info(const std::string& input);
int play(const PlayOptions& options);

// One line on stderr, prefixed with the tool's name; returns the failure status.
int fail(const std::string& message);

// Output frames for a duration, rounded to the nearest frame.
std::int64_t framesFor(double seconds);

} // namespace tool
