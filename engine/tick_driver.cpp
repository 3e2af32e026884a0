#include "tick_driver.h"

#include "output.h"
#include "pattern_rows.h"
#include "row_processing.h"
#include "tick_effects.h"

namespace tarvolin {

void setTempo(Module* module, std::int32_t bpm) {
    module->bpm = bpm;
    if (bpm < 1) {
        module->samplesPerTick = 1; // never reached from a loaded module; keeps rendering moving
        return;
    }
    // The constants are single precision, the arithmetic double, left to right.
    const double frames =
        1000.0 / (bpm * static_cast<double>(0.4f)) * sampleRate * static_cast<double>(0.001f);
    const auto perTick = static_cast<std::int32_t>(frames);
    module->samplesPerTick = perTick < 1 ? 1 : perTick;
}

void resetPlayState(Module* module) {
    module->nextOrder = -1;
    module->nextRow = -1;
    module->globalVolume = module->initialGlobalVolume;
    module->speed = module->defaultSpeed;
    module->row = 0;
    module->orderIndex = 0;
    module->samplesToNextTick = 0;
    module->tick = 0;
    module->patternDelayTicks = 0;
    setTempo(module, module->defaultBpm);
}

namespace {

// After the last row of a pattern the song goes on at the next order, and after the last order
// at the restart position: it never ends.
void nameFollowingRow(Module* module) {
    module->nextRow = module->row + 1;
    if (module->nextRow < currentPatternRowCount(*module)) return;
    const std::int32_t following = module->orderIndex + 1;
    module->nextOrder = following < songOrders(*module) ? following : module->restartPosition;
    // The loader keeps the restart position inside the song; a module made by other means must
    // not send the position outside the order table either.
    if (module->nextOrder < 0 || module->nextOrder >= OrderTableSize) module->nextOrder = 0;
    module->nextRow = 0;
}

} // namespace

void handleTick(Module* module) {
    if (module->tick != 0) {
        processTickEffects(module);
    } else {
        // The pending position stays named until row processing clears it.
        if (module->nextOrder >= 0) module->orderIndex = module->nextOrder;
        if (module->nextRow >= 0) module->row = module->nextRow;
        processRow(module);
        if (module->nextRow == -1) nameFollowingRow(module);
    }
    module->tick += 1;
    // A speed change on the row's first tick already counts for this row.
    if (module->tick >= module->speed + module->patternDelayTicks) {
        module->patternDelayTicks = 0;
        module->tick = 0;
    }
}

} // namespace tarvolin
