#pragma once
// Where the playing row's cells come from: row `row` of the pattern that the order table names at
// `orderIndex`.
#include "module.h"

#include <cstdint>

namespace tarvolin {

inline constexpr std::int32_t OrderTableSize = 256;

// Order entries in use. The loader keeps songLength within the order table; a module made by
// other means still never sends the position past it.
inline std::int32_t songOrders(const Module& module) {
    return module.songLength > OrderTableSize ? OrderTableSize : module.songLength;
}

// Rows of the pattern at the current order position; 0 when the order names no loaded pattern.
std::int32_t currentPatternRowCount(const Module& module);

// channelCount cells of the playing row, channel 0 first. A row the pattern does not have (a
// break or loop to a row past a shorter pattern's end, a pattern of no rows, an order naming a
// pattern the module lacks) plays as an empty row.
const PatternCell* currentRowCells(const Module& module);

} // namespace tarvolin
