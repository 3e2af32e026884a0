/*
 * Builds a module by opening a named stream, loading XM data into a fresh record and closing the
 * stream. On any failure nothing stays allocated. Destruction waits until no segment is rendering,
 * stops output, then frees every sample's data and repeated buffer, the instruments, the pattern
 * cells and the record itself.
 */
#include "module.h"

#include "allocation.h"
#include "output.h"
#include "stream.h"
#include "xm_loader.h"

namespace tarvolin {

Instrument emptyInstrument{};
Sample emptySample{};

Module* createModule(const char* name, SampleDataHook sampleDataHook) {
    Module* module = allocateRecords<Module>();
    if (!module) return nullptr;
    Stream* stream = streamOpen(name);
    if (!stream) {
        releaseMemory(module);
        return nullptr;
    }
    // Set before loading, because the loader may call it.
    module->sampleDataHook = sampleDataHook;
    const bool loaded = loadXm(module, stream);
    streamClose(stream);
    if (!loaded) {
        // destroyModule copes with a partial load: it skips null instrument and pattern arrays and
        // null sample slots.
        destroyModule(module);
        return nullptr;
    }
    return module;
}

bool destroyModule(Module* module) {
    if (!module) return false;
    // Acquire ordering makes the renderer's last accesses complete before anything is freed.
    while (renderBusy.load(std::memory_order_acquire)) {
        // A segment is being rendered from this module: wait for it without sleeping.
    }
    stopOutput(module);
    if (module->instruments) {
        for (std::int32_t i = 0; i < module->instrumentCount; ++i) {
            Instrument& instrument = module->instruments[i];
            // Only slots below sampleCount are freed, because later slots point at the shared
            // emptySample.
            for (std::int32_t slot = 0; slot < instrument.sampleCount; ++slot) {
                Sample* sample = instrument.samples[slot];
                if (!sample) continue;
                releaseMemory(sample->data);
                releaseMemory(sample->repeated);
                releaseMemory(sample);
            }
        }
        releaseMemory(module->instruments);
    }
    if (module->patterns) {
        for (std::int32_t p = 0; p < module->patternCount; ++p)
            releaseMemory(module->patterns[p].cells);
        releaseMemory(module->patterns);
    }
    releaseMemory(module);
    return true;
}

} // namespace tarvolin
