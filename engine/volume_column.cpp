/*
 * Applies one channel's XM volume-column byte, selected by its high nibble, with the low nibble as
 * the amount. applyVolumeColumn handles the byte on the row's tick: it sets volume, vibrato speed
 * or depth, panning or tone-portamento state. applyVolumeColumnTick repeats only the effects that
 * continue on later ticks: slides, vibrato and portamento steps. Neither touches a voice: each
 * raises FlagVolume or FlagPanning, and the voice update acts on those flags afterwards.
 */
#include "modulators.h"
#include "volume_slides.h"

namespace tarvolin {

void applyVolumeColumn(Channel& channel, std::uint8_t volumeByte) {
    const std::int32_t x = volumeByte & 0x0F;
    switch (volumeByte >> 4) {
    case 0x1:
    case 0x2:
    case 0x3:
    case 0x4:
    case 0x5:
        if (volumeByte > 0x50) return; // 0x51..0x5F set nothing
        // 0x10 gives volume 0 and 0x50 gives 64.
        channel.volume = volumeByte - 0x10;
        channel.updateFlags |= FlagVolume;
        return;
    case 0x6: // slide down, also on the later ticks
    case 0x8: // fine slide down, this tick only
        lowerVolume(channel, x);
        channel.updateFlags |= FlagVolume;
        return;
    case 0x7:
    case 0x9:
        raiseVolume(channel, x);
        channel.updateFlags |= FlagVolume;
        return;
    // Only stored here; the vibrato itself runs in the tick function.
    case 0xA: channel.vibratoSpeed = static_cast<std::uint8_t>(x); return;
    case 0xB: channel.vibratoDepth = static_cast<std::uint8_t>(x); return;
    case 0xC:
        // Nibble times 16 gives 0, 16 … 240, so a full right 255 cannot be set from here.
        channel.panning = 16 * x;
        channel.updateFlags |= FlagPanning;
        return;
    case 0xD:
        slidePanningUnclamped(channel, -x);
        channel.updateFlags |= FlagPanning;
        return;
    case 0xE:
        slidePanningUnclamped(channel, x);
        channel.updateFlags |= FlagPanning;
        return;
    case 0xF:
        // A zero nibble keeps the earlier portamento speed; otherwise e.g. 0xF3 sets 48.
        if (x != 0) channel.portaSpeed = static_cast<std::uint8_t>(16 * x);
        channel.portaTarget = channel.notePeriod;
        // The pitch glides to the note instead of restarting the sample.
        clearFlags(channel, FlagNewNote);
        return;
    default: return;
    }
}

void applyVolumeColumnTick(Channel& channel, std::uint8_t volumeByte) {
    const std::int32_t x = volumeByte & 0x0F;
    switch (volumeByte >> 4) {
    case 0x6:
        lowerVolume(channel, x);
        channel.updateFlags |= FlagVolume;
        return;
    case 0x7:
        raiseVolume(channel, x);
        channel.updateFlags |= FlagVolume;
        return;
    case 0xB:
        // The depth is set again each tick before the vibrato is applied and its phase moved on.
        channel.vibratoDepth = static_cast<std::uint8_t>(x);
        applyVibrato(channel);
        advanceVibrato(channel);
        return;
    case 0xD:
        slidePanningUnclamped(channel, -x);
        channel.updateFlags |= FlagPanning;
        return;
    case 0xE:
        slidePanningUnclamped(channel, x);
        channel.updateFlags |= FlagPanning;
        return;
    case 0xF: stepTonePortamento(channel); return;
    default: return;
    }
}

} // namespace tarvolin
