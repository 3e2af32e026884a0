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
    std::int64_t frames = 0; // exact length; 0: whole passes of the song
    std::int32_t loops = 1;  // passes when frames is 0
};

struct PlayOptions {
    ModuleSource input;
    std::int64_t frames = 0; // stop after this many frames; 0: at the song's end
    bool loop = false;       // play on past the end until Enter or Ctrl-C
};

int render(const RenderOptions& options);
int info(const ModuleSource& input);
int bank();
int pick(std::int64_t second);
int play(const PlayOptions& options);

// One line on stderr, prefixed with the tool's name; returns the failure status.
int fail(const std::string& message);
// One warning line on stderr, prefixed with the tool's name.
void warn(const std::string& message);

// Output frames for a duration, rounded to the nearest frame.
std::int64_t framesFor(double seconds);

// "2:05.3" for a number of output frames.
std::string clockText(std::int64_t frames);

// The longest song the tool looks for an end in, and what it says beyond that.
inline constexpr std::int64_t songSearchFrames = std::int64_t{10} * 3600 * 44100;

} // namespace tool
