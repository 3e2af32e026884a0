#pragma once
// The peer players, each set to linear interpolation and rendering 16-bit stereo at 44100 Hz
// into memory, like Tarvolin's offline render.
#include <cstdint>
#include <vector>

namespace bench {

struct Player {
    const char* name;
    // Prepares a fresh playback of the module; false if the player refuses it.
    bool (*open)(const std::vector<std::uint8_t>& module);
    // Renders frames into the interleaved buffer (at least 2 × frames samples).
    void (*render)(std::int16_t* buffer, std::int32_t frames);
    void (*close)();
};

extern const Player tarvolinPlayer;
extern const Player openmptPlayer;
extern const Player xmpPlayer;

} // namespace bench
