#include "row_processing.h"

namespace tarvolin {

std::int32_t currentPatternRowCount(const Module* module) {
    if (module->orderIndex < 0 || module->orderIndex >= 256) return 0;
    const std::int32_t pattern = module->orderTable[module->orderIndex];
    if (pattern >= module->patternCount) return 0;
    return module->patterns[pattern].rowCount;
}

void processRow(Module* module) {
    module->nextOrder = -1;
    module->nextRow = -1;
}

} // namespace tarvolin
