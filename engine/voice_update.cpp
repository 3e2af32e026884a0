#include "channel.h"
#include "output.h"
#include "voice.h"

#include <atomic>
#include <cmath>

namespace tarvolin {

Voice voiceTable[VoiceTableSize];

namespace {

Voice& partnerOf(const Voice& voice) {
    return voiceTable[voice.index < VoicePairOffset ? voice.index + VoicePairOffset
                                                    : voice.index - VoicePairOffset];
}

void retrigger(Channel& channel, Sample* sample) {
    if (!sample) sample = &emptySample; // a missing sample plays as the silent empty one
    Voice* live = channel.voice;
    if (live->sample) {
        // A sounding note is handed to the partner voice, which plays it on and fades it out
        // while this channel's new note starts: cutting it short would click.
        Voice& partner = partnerOf(*live);
        const std::int32_t partnerIndex = partner.index;
        partner = *live;
        partner.index = partnerIndex;
        live->splitVolume = 0;
        live->volume = 0;
        live->targetLeft = 0;
        live->targetRight = 0;
        channel.voice = &partner;
        live = &partner;
    }
    live->sample = sample;
    if (live->startOffset >= sample->loopStart + sample->loopLength) live->startOffset = 0;
    live->position = live->startOffset;
    live->fraction = 0;
    live->direction = 1;
    live->startOffset = 0;
    // Step, targets and panning carry over: the new note ramps in from silence.
    live->currentLeft = 0;
    live->currentRight = 0;
    live->rampFramesLeft = 0;
}

void splitTargets(Voice& voice) {
    voice.targetLeft = voice.splitVolume * voice.splitPanning / 255;
    voice.targetRight = voice.splitVolume * (255 - voice.splitPanning) / 255;
}

void updateVolume(const Channel& channel, Voice& voice, const Module& module) {
    const double product = static_cast<double>(channel.volume + channel.volumeDelta) *
                           channel.volEnvOutput * channel.fadeoutVolume * module.globalVolume;
    // Full scale is 2^34: 127.5, so never 128. The product is exact in double precision.
    constexpr double scale = 255.0 / 34359738368.0;
    const auto finalVolume = static_cast<std::int32_t>(product * scale);
    voice.volume = finalVolume;
    voice.splitVolume = finalVolume;
    splitTargets(voice);
}

void updatePanning(const Channel& channel, Voice& voice) {
    const std::int32_t pan = channel.panning;
    const std::int32_t distance = pan > 128 ? pan - 128 : 128 - pan;
    // The envelope moves the panning less the nearer it already is to a side.
    const std::int32_t range = (128 - distance) / 32;
    std::int32_t finalPanning = pan + (channel.panEnvOutput - 32) * range;
    finalPanning = finalPanning < 0 ? 0 : finalPanning > 255 ? 255 : finalPanning;
    voice.panning = finalPanning;
    voice.splitPanning = finalPanning;
    splitTargets(voice);
}

// The linear frequency of 4608 − period (with its delta) = k: 8363 × 2^(k × 0.0013020834f), in Hz.
std::int32_t computeLinearFrequency(std::int32_t k) {
    const double exponent = static_cast<double>(k) * static_cast<double>(0.0013020834f);
    const double hertz = 8363.0 * std::pow(2.0, exponent);
    return hertz < 2147483647.0 ? static_cast<std::int32_t>(hertz) : 2147483647;
}

// Vibrato and slides ask for the same few hundred frequencies tick after tick: each k in the range
// of playable notes is computed once and kept (0: not yet). Several renders may fill the table at
// once; they store the same values.
constexpr std::int32_t keptLowest = -4096;
constexpr std::int32_t keptCount = 12288;
std::atomic<std::int32_t> keptLinearFrequencies[keptCount];

std::int32_t linearFrequency(std::int32_t k) {
    if (k < keptLowest || k >= keptLowest + keptCount) return computeLinearFrequency(k);
    std::atomic<std::int32_t>& kept = keptLinearFrequencies[k - keptLowest];
    std::int32_t frequency = kept.load(std::memory_order_relaxed);
    if (frequency == 0) { // every kept frequency is above 200 Hz
        frequency = computeLinearFrequency(k);
        kept.store(frequency, std::memory_order_relaxed);
    }
    return frequency;
}

void updateFrequency(const Channel& channel, Voice& voice, const Module& module) {
    const std::int32_t period = channel.period;
    std::int32_t frequency;
    if (module.flags & FlagLinearFrequencies) {
        frequency = linearFrequency(4608 - period + channel.periodDelta);
    } else {
        frequency = 14317056 / (period + channel.periodDelta);
    }
    voice.frequency = frequency;
    // Below 100 Hz, negative results included, the voice steps at 100 Hz. The mixer's end
    // computation takes 8 integer bits of the step, so steps stay below 256 frames.
    constexpr std::int32_t fastest = 256 * sampleRate - 1;
    const auto stepped = static_cast<std::uint32_t>(frequency < 100       ? 100
                                                    : frequency > fastest ? fastest
                                                                          : frequency);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    voice.stepInteger = stepped / rate;
    voice.stepFraction = static_cast<std::uint32_t>((std::uint64_t{stepped % rate} << 32) / rate);
}

} // namespace

void updateVoice(Channel& channel, Sample* sample, const Module& module) {
    // A zero period would divide by zero: the voice keeps its previous step.
    if (channel.period + channel.periodDelta == 0)
        channel.updateFlags &= static_cast<std::uint8_t>(~FlagFrequency);
    const std::uint8_t flags = channel.updateFlags;
    if (flags & FlagNewNote) retrigger(channel, sample);
    Voice& voice = *channel.voice;
    if (flags & FlagVolume) updateVolume(channel, voice, module);
    if (flags & FlagPanning) updatePanning(channel, voice);
    if (flags & FlagFrequency) updateFrequency(channel, voice, module);
    if (flags & FlagOffsetBeyondEnd) {
        voice.position = 0;
        voice.fraction = 0;
        voice.startOffset = 0;
        voice.direction = 1;
    }
}

} // namespace tarvolin
