#include "output.h"
#include "rounding.h"

#include <cstddef>

namespace tarvolin {

void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t frames) {
    if (frames <= 0 || !destination || !source) return;
    const std::size_t count = 2 * static_cast<std::size_t>(frames);
    for (std::size_t i = 0; i < count; ++i) {
        const float x = source[i];
        std::int32_t value;
        // Anything from 32766.5 up rounds to 32767 or beyond, so the clamp can come first.
        if (x >= 32767.0f)
            value = 32767;
        else if (x > -32768.0f)
            value = roundToEven(x);
        else
            value = -32768;
        destination[i] = static_cast<std::int16_t>(value);
    }
}

} // namespace tarvolin
