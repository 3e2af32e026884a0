// Arbitrary bytes through the player library's C API: open from memory, every fact and name, then
// its duration, a quarter second of float frames and a quarter second of 16-bit frames at a lower
// volume, and close. A refusal must come as an error code, never as a crash or a leak.
#include "tarvolin/player.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvolin_song* song = nullptr;
    const int opened =
        tarvolin_open_memory(size ? data : reinterpret_cast<const std::uint8_t*>(""), size, &song);
    if (opened != TARVOLIN_OK) {
        if (song != nullptr || opened >= 0) std::abort();
        return 0;
    }
    if (!tarvolin_title(song) || tarvolin_channels(song) < 1 || tarvolin_channels(song) > 32)
        std::abort();
    tarvolin_orders(song);
    tarvolin_patterns(song);
    const int instruments = tarvolin_instruments(song);
    for (int i = 1; i <= instruments; ++i) {
        if (!tarvolin_instrument_name(song, i)) std::abort();
        const int samples = tarvolin_samples(song, i);
        for (int j = 0; j < samples; ++j)
            if (!tarvolin_sample_name(song, i, j)) std::abort();
    }
    double seconds = 0;
    const int measured = tarvolin_duration(song, &seconds);
    if (measured != TARVOLIN_OK && measured != TARVOLIN_ERROR_ENDLESS) std::abort();
    constexpr long frames = 44100 / 4;
    static std::vector<float> floats(2 * frames);
    static std::vector<std::int16_t> shorts(2 * frames);
    if (tarvolin_render_f32(song, floats.data(), frames) != frames) std::abort();
    tarvolin_set_volume(song, 0.5);
    if (tarvolin_render_s16(song, shorts.data(), frames) != frames) std::abort();
    if (tarvolin_close(song) != TARVOLIN_OK) std::abort();
    return 0;
}
