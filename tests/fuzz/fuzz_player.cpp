// Arbitrary bytes through the player library's C API: open from memory, every fact and name, then
// a second of float frames and a second of 16-bit frames at a lower volume, and close. A refusal
// must come as an error code, never as a crash or a leak.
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
    static std::vector<float> floats(2 * 44100);
    static std::vector<std::int16_t> shorts(2 * 44100);
    if (tarvolin_render_f32(song, floats.data(), 44100) != 44100) std::abort();
    tarvolin_set_volume(song, 0.5);
    if (tarvolin_render_s16(song, shorts.data(), 44100) != 44100) std::abort();
    if (tarvolin_close(song) != TARVOLIN_OK) std::abort();
    return 0;
}
