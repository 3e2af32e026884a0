#include "row_processing.h"

#include "channel.h"
#include "effects.h"
#include "envelopes.h"
#include "modulators.h"
#include "pattern_rows.h"
#include "periods.h"
#include "tick_driver.h"
#include "voice.h"
#include "volume_slides.h"

#include <algorithm>

namespace tarvolin {

namespace {

// What one channel's cell works with on the row's first tick.
struct CellContext {
    Module& module;
    Channel& channel;
    const PatternCell& cell;
    const Instrument& instrument;
    Sample& sample;
    // period, volume and panning before the cell was applied: a note delay puts them back.
    std::int32_t periodBefore, volumeBefore, panningBefore;
    bool& jumpSeen; // a B on an earlier channel of this row
};

std::uint8_t high(std::uint8_t param) {
    return static_cast<std::uint8_t>(param >> 4);
}
std::uint8_t low(std::uint8_t param) {
    return static_cast<std::uint8_t>(param & 0x0F);
}
void remember(std::uint8_t& memory, std::uint8_t value) {
    if (value != 0) memory = value;
}

void patternLoop(CellContext& c, std::uint8_t count) {
    Channel& ch = c.channel;
    if (count == 0) {
        ch.loopStartRow = c.module.row;
        return;
    }
    if (ch.loopCount == 0)
        ch.loopCount = count;
    else
        ch.loopCount -= 1;
    // The loop names a row only: it stays in this order unless a B or D named another.
    if (ch.loopCount != 0) c.module.nextRow = ch.loopStartRow;
}

void extendedFirstTick(CellContext& c) {
    Channel& ch = c.channel;
    const std::uint8_t y = low(c.cell.effectParam);
    switch (high(c.cell.effectParam)) {
    case Extended::FinePortamentoUp:
        remember(ch.finePortaUpMemory, y);
        slidePeriod(ch, -4 * ch.finePortaUpMemory);
        break;
    case Extended::FinePortamentoDown:
        remember(ch.finePortaDownMemory, y);
        slidePeriod(ch, 4 * ch.finePortaDownMemory);
        break;
    case Extended::VibratoControl:
        ch.waveControl = static_cast<std::uint8_t>((ch.waveControl & 0xF0) | y);
        break;
    case Extended::SetFinetune:
        // The sample record itself changes, for every channel and every later note. The shared
        // empty sample stays all zero: other modules play it too.
        if (&c.sample != &emptySample) c.sample.finetune = static_cast<std::int8_t>(y);
        break;
    case Extended::PatternLoop: patternLoop(c, y); break;
    case Extended::TremoloControl:
        ch.waveControl = static_cast<std::uint8_t>((ch.waveControl & 0x0F) | (y << 4));
        break;
    case Extended::SetPanning:
        ch.panning = 16 * y;
        ch.updateFlags |= FlagPanning;
        break;
    case Extended::FineVolumeSlideUp:
        remember(ch.fineVolumeSlideMemory, y);
        raiseVolume(ch, ch.fineVolumeSlideMemory);
        ch.updateFlags |= FlagVolume;
        break;
    case Extended::FineVolumeSlideDown:
        remember(ch.fineVolumeSlideMemory, y);
        lowerVolume(ch, ch.fineVolumeSlideMemory);
        ch.updateFlags |= FlagVolume;
        break;
    case Extended::NoteDelay:
        // The cell's note and instrument are latched, but the voice hears nothing of them
        // until tick y.
        ch.period = c.periodBefore;
        ch.volume = c.volumeBefore;
        ch.panning = c.panningBefore;
        clearFlags(ch, FlagFrequency | FlagVolume | FlagPanning | FlagNewNote);
        break;
    case Extended::PatternDelay: c.module.patternDelayTicks = y * c.module.speed; break;
    default: break; // E0, E3, E9, EC, EF: nothing on the first tick
    }
}

void sampleOffset(CellContext& c) {
    Channel& ch = c.channel;
    if (c.cell.effectParam != 0) ch.sampleOffsetMemory = c.cell.effectParam;
    const auto offset = static_cast<std::uint32_t>(ch.sampleOffsetMemory) * 256;
    if (offset < c.sample.loopStart + c.sample.loopLength) {
        ch.voice->startOffset = offset;
    } else {
        // Past the end of what plays: the voice restarts its sample instead of a new note.
        clearFlags(ch, FlagNewNote);
        ch.updateFlags |= FlagOffsetBeyondEnd;
    }
}

void patternBreak(CellContext& c) {
    Module& m = c.module;
    const std::uint8_t param = c.cell.effectParam;
    // The nibbles are read as decimal digits without checking that they are.
    const std::int32_t row = 10 * high(param) + low(param);
    m.nextRow = row > 63 ? 0 : row;
    if (!c.jumpSeen) m.nextOrder = m.orderIndex + 1;
    if (m.nextOrder >= songOrders(m)) m.nextOrder = 0;
}

void firstTickEffect(CellContext& c) {
    Channel& ch = c.channel;
    Module& m = c.module;
    const std::uint8_t param = c.cell.effectParam;
    switch (c.cell.effectType) {
    case Effect::Arpeggio: break; // the first tick plays the base note
    case Effect::PortamentoUp: remember(ch.portaUpMemory, param); break;
    case Effect::PortamentoDown: remember(ch.portaDownMemory, param); break;
    case Effect::TonePortamento:
        remember(ch.portaSpeed, param);
        ch.portaTarget = ch.notePeriod;
        clearFlags(ch, FlagFrequency | FlagNewNote);
        break;
    case Effect::Vibrato:
        remember(ch.vibratoSpeed, high(param));
        remember(ch.vibratoDepth, low(param));
        applyVibrato(ch);
        break;
    case Effect::TonePortamentoVolumeSlide:
        remember(ch.volumeSlideMemory, param);
        ch.portaTarget = ch.notePeriod;
        clearFlags(ch, FlagFrequency | FlagNewNote);
        break;
    case Effect::VibratoVolumeSlide:
        remember(ch.volumeSlideMemory, param);
        applyVibrato(ch);
        break;
    case Effect::Tremolo:
        remember(ch.tremoloSpeed, high(param));
        remember(ch.tremoloDepth, low(param));
        break;
    case Effect::SetPanning:
        ch.panning = param;
        ch.updateFlags |= FlagPanning;
        break;
    case Effect::SampleOffset: sampleOffset(c); break;
    case Effect::VolumeSlide: remember(ch.volumeSlideMemory, param); break;
    case Effect::PositionJump:
        m.nextOrder = param >= m.songLength ? 0 : param;
        m.nextRow = 0;
        c.jumpSeen = true;
        break;
    case Effect::SetVolume:
        ch.volume = param; // not clamped: C50 gives 80
        ch.updateFlags |= FlagVolume;
        break;
    case Effect::PatternBreak: patternBreak(c); break;
    case Effect::Extended: extendedFirstTick(c); break;
    case Effect::SetSpeed:
        if (param < 32)
            m.speed = param;
        else
            setTempo(&m, param);
        break;
    case Effect::SetGlobalVolume:
        m.globalVolume = std::min<std::int32_t>(param, 64);
        ch.updateFlags |= FlagVolume; // the other channels take it up with their next volume
        break;
    case Effect::GlobalVolumeSlide: remember(m.globalVolumeSlideMemory, param); break;
    case Effect::KeyOff: break; // taken with the key-off note
    case Effect::SetEnvelopePosition: setVolumeEnvelopePosition(ch, c.instrument, param); break;
    case Effect::PanningSlide:
        if (param != 0) {
            ch.panningSlideMemory = param;
            ch.updateFlags |= FlagPanning;
        }
        break;
    case Effect::RetriggerVolume:
        if (param != 0) {
            ch.retrigVolumeAction = high(param);
            ch.retrigInterval = low(param);
        }
        break;
    case Effect::Tremor:
        if (param != 0) {
            ch.tremorOnTicks = static_cast<std::uint8_t>(high(param) + 1);
            ch.tremorOffTicks = static_cast<std::uint8_t>(low(param) + 1);
        }
        applyTremor(ch);
        break;
    case Effect::ExtraFinePortamento:
        if (high(param) == 1) {
            remember(ch.extraFineUpMemory, low(param));
            slidePeriod(ch, -ch.extraFineUpMemory);
        } else if (high(param) == 2) {
            remember(ch.extraFineDownMemory, low(param));
            slidePeriod(ch, ch.extraFineDownMemory);
        }
        break;
    default: break;
    }
}

// Cell notes 1..96 play; 255 is key-off. Other values no tracker writes count as no note.
bool isPlayableNote(std::uint8_t note) {
    return note >= 1 && note <= NoteCount;
}

void processChannel(Module& module, Channel& ch, const PatternCell& cell, bool& jumpSeen) {
    const bool tonePortamento = cell.effectType == Effect::TonePortamento ||
                                cell.effectType == Effect::TonePortamentoVolumeSlide;
    const bool hasNote = isPlayableNote(cell.note);
    // A tone portamento glides to the note on the instrument already playing.
    if (cell.instrument != 0 && !tonePortamento)
        ch.instrumentIndex = static_cast<std::uint8_t>(cell.instrument - 1);
    if (hasNote && !tonePortamento) ch.noteIndex = static_cast<std::uint8_t>(cell.note - 1);
    const SampleLookup found = lookupSample(module, ch);
    CellContext c{module,    ch,        cell,       *found.instrument, *found.sample,
                  ch.period, ch.volume, ch.panning, jumpSeen};

    // A tremolo leaves the volume where its last tick put it.
    if (ch.lastEffect == Effect::Tremolo && cell.effectType != Effect::Tremolo)
        ch.volume += ch.volumeDelta;
    ch.lastEffect = cell.effectType;
    ch.volumeDelta = 0;
    ch.updateFlags = 0;

    if (hasNote) {
        ch.realNote = static_cast<std::uint8_t>(cell.note - 1 + c.sample.relativeNote);
        ch.notePeriod = notePeriod(module, ch.realNote, c.sample.finetune);
        if (!tonePortamento) ch.period = ch.notePeriod;
        ch.updateFlags = FlagNewNote;
    }
    ch.periodDelta = 0;
    ch.updateFlags |= FlagFrequency | FlagVolume;
    if (cell.instrument != 0) triggerReset(ch, c.sample);
    if (cell.volume != 0) applyVolumeColumn(ch, cell.volume);
    if (cell.note == KeyOffNote || cell.effectType == Effect::KeyOff) ch.keyOff = 1;
    stepEnvelopesAndFadeout(ch, c.instrument, true);
    firstTickEffect(c);
    applyAutoVibrato(ch, c.instrument);
    updateVoice(ch, &c.sample, module);
}

} // namespace

void processRow(Module* module) {
    module->nextOrder = -1;
    module->nextRow = -1;
    const PatternCell* cells = currentRowCells(*module);
    bool jumpSeen = false;
    const std::int32_t channels = playedChannelCount(*module);
    for (std::int32_t i = 0; i < channels; ++i)
        processChannel(*module, channelTable[i], cells[i], jumpSeen);
}

} // namespace tarvolin
