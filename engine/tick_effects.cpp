/*
 * Runs the later ticks of a row, one played channel at a time: it resolves the channel's sample
 * and instrument, clears the per-tick deltas and flags, steps envelopes and fadeout, applies the
 * volume column's per-tick part, runs the cell's effect and auto vibrato, and passes the flagged
 * changes to the voice. Effects take their amounts from the channel's stored memories or the
 * cell's parameter and mark what they changed in updateFlags.
 */
#include "tick_effects.h"

#include "channel.h"
#include "effects.h"
#include "envelopes.h"
#include "modulators.h"
#include "pattern_rows.h"
#include "periods.h"
#include "voice.h"
#include "volume_slides.h"

#include <algorithm>

namespace tarvolin {

namespace {

// One channel's view for a tick; the sample is the one lookupSample found for the channel, and
// arpeggio reads its finetune.
struct TickContext {
    Module& module;
    Channel& channel;
    const PatternCell& cell;
    Sample& sample;
};

std::uint8_t high(std::uint8_t param) {
    return static_cast<std::uint8_t>(param >> 4);
}
std::uint8_t low(std::uint8_t param) {
    return static_cast<std::uint8_t>(param & 0x0F);
}

// Effects A, 5 and 6: the high nibble wins when both are set.
void volumeSlide(Channel& ch) {
    const std::uint8_t memory = ch.volumeSlideMemory;
    if (high(memory) != 0)
        raiseVolume(ch, high(memory));
    else if (low(memory) != 0)
        lowerVolume(ch, low(memory));
    ch.updateFlags |= FlagVolume;
}

void arpeggio(TickContext& c) {
    Channel& ch = c.channel;
    const std::uint8_t param = c.cell.effectParam;
    if (param == 0) return;
    // Tick 1 adds the high nibble, tick 2 the low, tick 3 the base note, and so on: param 0x37 at
    // speed 6 plays +3, +7, 0, +3, +7 over ticks 1 to 5.
    const std::int32_t phase = c.module.tick % 3;
    const std::int32_t semitones = phase == 1 ? high(param) : phase == 2 ? low(param) : 0;
    // Both offsets raise the pitch: the voice update applies periodDelta with opposite sense in
    // the two modes.
    if (c.module.flags & FlagLinearFrequencies) {
        // A semitone is 64 units here, so +7 gives a delta of 448.
        ch.periodDelta = 64 * semitones;
    } else {
        const std::int32_t finetune = c.sample.finetune;
        // In Amiga mode the delta is the distance between the two notes' periods at the sample's
        // finetune, as those periods are not evenly spaced.
        ch.periodDelta =
            amigaPeriod(ch.realNote + semitones, finetune) - amigaPeriod(ch.realNote, finetune);
    }
    ch.updateFlags |= FlagFrequency;
}

// New volume of effect R by its action x; actions 1..15 keep the result within 0..64.
std::int32_t retriggerVolume(std::uint8_t action, std::int32_t v) {
    switch (action) {
    case 0: return v; // unchanged and unbounded
    case 1: v -= 1; break;
    case 2: v -= 2; break;
    case 3: v -= 4; break;
    case 4: v -= 8; break;
    case 5: v -= 16; break;
    case 6: v = 2 * v / 3; break;
    case 7: v >>= 1; break;
    case 8: break;
    case 9: v += 1; break;
    case 10: v += 2; break;
    case 11: v += 4; break;
    case 12: v += 8; break;
    case 13: v += 16; break;
    case 14: v = 3 * v / 2; break;
    default: v *= 2; break;
    }
    // Action 6 on volume 40 gives 80 / 3 = 26; any action from 15 up doubles, so 40 becomes 80 and
    // is clamped to 64.
    return std::clamp(v, 0, 64);
}

void retriggerWithVolume(TickContext& c) {
    Channel& ch = c.channel;
    // Interval 0 turns the effect off and keeps the modulo from dividing by zero; interval 3 at
    // speed 6 fires on tick 3 only, since tick 0 never reaches this code.
    if (ch.retrigInterval == 0 || c.module.tick % ch.retrigInterval != 0) return;
    ch.volume = retriggerVolume(ch.retrigVolumeAction, ch.volume);
    // Action 0 leaves the volume untouched, so only the restart is flagged.
    if (ch.retrigVolumeAction != 0) ch.updateFlags |= FlagVolume;
    ch.updateFlags |= FlagNewNote;
}

void noteDelay(TickContext& c, std::int32_t startTick) {
    Channel& ch = c.channel;
    if (c.module.tick != startTick) {
        // Before the note starts and after it has: the voice's volume and panning stay as they
        // are until the row ends.
        clearFlags(ch, FlagFrequency | FlagVolume | FlagPanning | FlagNewNote);
        return;
    }
    // On the delay tick the stored note period becomes the live period, and a nonzero volume
    // column takes effect on that same tick.
    triggerReset(ch, c.sample);
    ch.period = ch.notePeriod;
    if (c.cell.volume != 0) applyVolumeColumn(ch, c.cell.volume);
    ch.updateFlags |= FlagFrequency;
    ch.updateFlags |= FlagNewNote;
}

void extendedTick(TickContext& c) {
    Channel& ch = c.channel;
    const std::int32_t tick = c.module.tick;
    const std::uint8_t y = low(c.cell.effectParam);
    switch (high(c.cell.effectParam)) {
    case Extended::Retrigger:
        // y 0 never fires, which keeps the modulo safe; otherwise every tick divisible by y
        // restarts the note with its volume and frequency resent.
        if (y != 0 && tick % y == 0) ch.updateFlags |= FlagNewNote | FlagVolume | FlagFrequency;
        break;
    case Extended::NoteCut:
        if (tick == y) {
            ch.volume = 0;
            ch.updateFlags |= FlagVolume;
        }
        break;
    case Extended::NoteDelay: noteDelay(c, y); break;
    default: break;
    }
}

void globalVolumeSlide(Module& m) {
    const std::uint8_t memory = m.globalVolumeSlideMemory;
    // No flag: each channel takes the new global volume up with its own next volume change.
    if (high(memory) != 0)
        m.globalVolume = std::min<std::int32_t>(m.globalVolume + high(memory), 64);
    else if (low(memory) != 0)
        m.globalVolume = std::max<std::int32_t>(m.globalVolume - low(memory), 0);
}

void panningSlide(Channel& ch) {
    const std::uint8_t memory = ch.panningSlideMemory;
    if (high(memory) != 0)
        ch.panning = std::min(ch.panning + high(memory), 255);
    else if (low(memory) != 0)
        ch.panning = std::max(ch.panning - low(memory), 0);
    ch.updateFlags |= FlagPanning;
}

void tickEffect(TickContext& c) {
    Channel& ch = c.channel;
    switch (c.cell.effectType) {
    case Effect::Arpeggio: arpeggio(c); break;
    case Effect::PortamentoUp:
        ch.periodDelta = 0;
        // Memory 2 slides by 8 per tick, so a period of 400 becomes 392 after one tick; 56 is the
        // lowest period this slide allows.
        slidePeriod(ch, -4 * ch.portaUpMemory);
        if (ch.period < 56) ch.period = 56;
        ch.updateFlags |= FlagFrequency;
        break;
    case Effect::PortamentoDown:
        ch.periodDelta = 0;
        slidePeriod(ch, 4 * ch.portaDownMemory);
        ch.updateFlags |= FlagFrequency;
        break;
    case Effect::TonePortamento:
        ch.periodDelta = 0;
        stepTonePortamento(ch);
        break;
    case Effect::Vibrato:
        applyVibrato(ch);
        advanceVibrato(ch);
        break;
    case Effect::TonePortamentoVolumeSlide:
        ch.periodDelta = 0;
        stepTonePortamento(ch);
        volumeSlide(ch);
        break;
    case Effect::VibratoVolumeSlide:
        applyVibrato(ch);
        advanceVibrato(ch);
        volumeSlide(ch);
        break;
    case Effect::Tremolo: applyTremolo(ch); break;
    case Effect::VolumeSlide: volumeSlide(ch); break;
    case Effect::Extended: extendedTick(c); break;
    case Effect::GlobalVolumeSlide: globalVolumeSlide(c.module); break;
    case Effect::PanningSlide: panningSlide(ch); break;
    case Effect::RetriggerVolume: retriggerWithVolume(c); break;
    case Effect::Tremor: applyTremor(ch); break;
    default: break; // nothing after the first tick
    }
}

void processChannel(Module& module, Channel& ch, const PatternCell& cell) {
    const SampleLookup found = lookupSample(module, ch);
    TickContext c{module, ch, cell, *found.sample};
    // Starting each tick from zero deltas means a vibrato, tremolo or arpeggio offset lasts only
    // for ticks whose effect sets it again.
    ch.volumeDelta = 0;
    ch.periodDelta = 0;
    ch.updateFlags = 0;
    stepEnvelopesAndFadeout(ch, *found.instrument, false);
    applyVolumeColumnTick(ch, cell.volume);
    tickEffect(c);
    applyAutoVibrato(ch, *found.instrument);
    updateVoice(ch, found.sample, module);
}

} // namespace

void processTickEffects(Module* module) {
    const PatternCell* cells = currentRowCells(*module);
    const std::int32_t channels = playedChannelCount(*module);
    // Channel i plays cell i of the current row.
    for (std::int32_t i = 0; i < channels; ++i)
        processChannel(*module, channelTable[i], cells[i]);
}

} // namespace tarvolin
