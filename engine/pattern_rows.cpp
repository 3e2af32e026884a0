/*
 * Finds the cells of the playing row. currentPattern checks the order position and the pattern
 * number before indexing, and currentRowCells also checks the row. Anything not found falls back
 * to one shared row of zeroed cells.
 */
#include "pattern_rows.h"

#include "channel.h"

#include <cstddef>

namespace tarvolin {

namespace {

// ChannelTableSize zeroed cells, returned whenever the row cannot be found.
constexpr PatternCell emptyRow[ChannelTableSize] = {};

const Pattern* currentPattern(const Module& module) {
    if (module.orderIndex < 0 || module.orderIndex >= OrderTableSize || !module.patterns)
        return nullptr;
    const std::int32_t number = module.orderTable[module.orderIndex];
    if (number >= module.patternCount) return nullptr;
    return &module.patterns[number];
}

} // namespace

std::int32_t currentPatternRowCount(const Module& module) {
    const Pattern* pattern = currentPattern(module);
    return pattern ? pattern->rowCount : 0;
}

const PatternCell* currentRowCells(const Module& module) {
    const Pattern* pattern = currentPattern(module);
    if (!pattern || !pattern->cells || module.row < 0 || module.row >= pattern->rowCount)
        return emptyRow;
    // Cells are stored row by row, channelCount to a row: row 3 of a 4-channel pattern starts at
    // cell 12.
    return pattern->cells +
           static_cast<std::size_t>(module.row) * static_cast<std::size_t>(module.channelCount);
}

} // namespace tarvolin
