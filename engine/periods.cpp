#include "periods.h"

#include <algorithm>
#include <cmath>

namespace tarvolin {

namespace {

// 13.375 × 2^((132 − k) / 12), with 1/12 rounded to single precision as the table was built.
std::int32_t amigaBase(std::int32_t k) {
    const double exponent = static_cast<double>(132 - k) * static_cast<double>(1.0f / 12.0f);
    return static_cast<std::int32_t>(std::pow(2.0, exponent) * 13.375);
}

} // namespace

std::int32_t linearPeriod(std::int32_t note, std::int32_t finetune) {
    return 7680 - 64 * note - finetune / 2;
}

std::int32_t amigaPeriod(std::int32_t note, std::int32_t finetune) {
    const std::int32_t base = amigaBase(note);
    if (finetune < 0 && note != 0) return base + (-finetune * (amigaBase(note - 1) - base)) / 128;
    // Note 0 has no lower neighbour: a negative finetune extends the interval to the note above
    // past the bottom of the table.
    return base - ((base - amigaBase(note + 1)) * finetune) / 128;
}

std::int32_t notePeriod(const Module& module, std::int32_t note, std::int32_t finetune) {
    if (module.flags & FlagLinearFrequencies) return linearPeriod(note, finetune);
    return amigaPeriod(note, finetune);
}

void slidePeriod(Channel& channel, std::int32_t amount) {
    channel.period = std::clamp(channel.period + amount, -PeriodLimit, PeriodLimit);
}

} // namespace tarvolin
