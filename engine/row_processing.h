#pragma once
#include "module.h"

namespace tarvolin {

// A row's first tick: notes, instruments, volume column and first-tick effects, channel by channel.
void processRow(Module* module);

// Rows in the pattern at the current order position; 0 when the order names no loaded pattern.
std::int32_t currentPatternRowCount(const Module* module);

} // namespace tarvolin
