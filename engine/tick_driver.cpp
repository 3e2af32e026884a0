#include "tick_driver.h"

#include "output.h"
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

void handleTick(Module* module) {
    if (module->tick != 0) {
        processTickEffects(module);
    } else {
        if (module->nextOrder >= 0) module->orderIndex = module->nextOrder;
        if (module->nextRow >= 0) module->row = module->nextRow;
        processRow(module);
        if (module->nextRow == -1) {
            module->nextRow = module->row + 1;
            if (module->nextRow >= currentPatternRowCount(module)) {
                module->nextOrder = module->orderIndex + 1 < module->songLength
                                        ? module->orderIndex + 1
                                        : module->restartPosition;
                module->nextRow = 0;
            }
        }
    }
    module->tick += 1;
    if (module->tick >= module->speed + module->patternDelayTicks) {
        module->patternDelayTicks = 0;
        module->tick = 0;
    }
}

} // namespace tarvolin
