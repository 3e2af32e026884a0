#pragma once
// Periods: an integer per pitch, smaller being higher. In linear mode 64 units make a semitone and
// 768 an octave; in Amiga mode the period is inversely proportional to the frequency.
#include "channel.h"
#include "module.h"

#include <cstdint>

namespace tarvolin {

// Slides never take a period beyond ±PeriodLimit. Far inside it every pitch is already below the
// 100 Hz floor or above the fastest step, so the bound is inaudible; it keeps the period arithmetic
// of the voice update from overflowing however long a slide runs.
inline constexpr std::int32_t PeriodLimit = 1 << 20;

// 7680 − 64 × note − finetune ÷ 2; finetune in 1/128 semitone.
std::int32_t linearPeriod(std::int32_t note, std::int32_t finetune);
// The Amiga period of note n (0 up) moved by finetune f (−128..127) toward the neighbouring note.
std::int32_t amigaPeriod(std::int32_t note, std::int32_t finetune);
// linearPeriod or amigaPeriod, by the module's frequency table.
std::int32_t notePeriod(const Module& module, std::int32_t note, std::int32_t finetune);

// period += amount, kept within ±PeriodLimit.
void slidePeriod(Channel& channel, std::int32_t amount);

} // namespace tarvolin
