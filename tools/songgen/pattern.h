#pragma once
// Writing cells: notes, key-offs, effects and the volume column, with names for the effect
// numbers, and the placing of note lines onto a channel.
#include "xm_writer.h"

#include <cstdint>
#include <vector>

namespace songgen {

// Effect numbers as the format stores them.
namespace fx {
inline constexpr std::uint8_t Arpeggio = 0x0, PortaUp = 0x1, PortaDown = 0x2, TonePorta = 0x3,
                              Vibrato = 0x4, TonePortaSlide = 0x5, VibratoSlide = 0x6,
                              Tremolo = 0x7, Panning = 0x8, Offset = 0x9, VolumeSlide = 0xA,
                              Jump = 0xB, Volume = 0xC, Break = 0xD, Extended = 0xE, Speed = 0xF,
                              GlobalVolume = 16, GlobalSlide = 17, KeyOff = 20,
                              EnvelopePosition = 21, PanSlide = 25, Retrigger = 27, Tremor = 29,
                              ExtraFine = 33;
// Extended sub-commands (high nibble of the parameter of effect E).
inline constexpr std::uint8_t FineUp = 0x10, FineDown = 0x20, VibratoControl = 0x40,
                              Finetune = 0x50, PatternLoop = 0x60, TremoloControl = 0x70,
                              CoarsePanning = 0x80, Retrig = 0x90, FineVolumeUp = 0xA0,
                              FineVolumeDown = 0xB0, NoteCut = 0xC0, NoteDelay = 0xD0,
                              PatternDelay = 0xE0;
} // namespace fx

// Volume-column bytes.
namespace vc {
inline std::uint8_t set(int v) {
    return static_cast<std::uint8_t>(0x10 + (v < 0 ? 0 : v > 64 ? 64 : v));
}
inline std::uint8_t slideDown(int x) {
    return static_cast<std::uint8_t>(0x60 + x);
}
inline std::uint8_t slideUp(int x) {
    return static_cast<std::uint8_t>(0x70 + x);
}
inline std::uint8_t fineDown(int x) {
    return static_cast<std::uint8_t>(0x80 + x);
}
inline std::uint8_t fineUp(int x) {
    return static_cast<std::uint8_t>(0x90 + x);
}
inline std::uint8_t vibratoSpeed(int x) {
    return static_cast<std::uint8_t>(0xA0 + x);
}
inline std::uint8_t vibratoDepth(int x) {
    return static_cast<std::uint8_t>(0xB0 + x);
}
inline std::uint8_t panning(int x) {
    return static_cast<std::uint8_t>(0xC0 + x);
}
inline std::uint8_t panLeft(int x) {
    return static_cast<std::uint8_t>(0xD0 + x);
}
inline std::uint8_t panRight(int x) {
    return static_cast<std::uint8_t>(0xE0 + x);
}
inline std::uint8_t porta(int x) {
    return static_cast<std::uint8_t>(0xF0 + x);
}
} // namespace vc

inline constexpr int NoVolume = -1;

struct Writer {
    xmw::Pattern& pattern;

    int rows() const { return pattern.rows; }
    int channels() const { return pattern.channels; }
    bool inside(int row) const { return row >= 0 && row < pattern.rows; }
    xmw::Cell& at(int row, int channel) { return pattern.at(row, channel); }
    bool hasNote(int row, int channel) { return inside(row) && at(row, channel).note != 0; }
    bool hasEffect(int row, int channel) {
        return inside(row) && (at(row, channel).effect != 0 || at(row, channel).param != 0);
    }

    // A note (pitch 0 = C-0) with its instrument and, unless NoVolume, a set-volume in the
    // volume column. Returns false (writing nothing) outside the pattern or on a taken cell.
    bool note(int row, int channel, int pitch, int instrument, int volume = NoVolume);
    bool keyOff(int row, int channel);
    // An effect; false when the cell already holds a different one.
    bool effect(int row, int channel, std::uint8_t type, std::uint8_t param);
    bool extended(int row, int channel, std::uint8_t sub, int value) {
        return effect(row, channel, fx::Extended, static_cast<std::uint8_t>(sub | (value & 15)));
    }
    bool volume(int row, int channel, std::uint8_t column);
};

struct Note {
    int row;
    int length; // rows
    int pitch;
    int volume = NoVolume;
    // How the note is sung: vibrato from this many rows in (0: none), a glide into it from the
    // note before, a fade over its last rows before a rest.
    int vibratoAt = 0;
    bool slideIn = false;
    bool fade = false;
};
using Line = std::vector<Note>;

enum class Release {
    Ring,   // nothing: the sample or its envelope decides
    KeyOff, // a key-off where the note ends before the next one
    Cut,    // a note cut (ECx) on the note's last row, `cutTick` ticks in
};

// Writes a line of notes onto a channel; notes at or past the end of the pattern are dropped.
// A note's vibrato, glide and fade are written where the cells are free.
void place(Writer& w, int channel, int instrument, const Line& line, Release release,
           int cutTick = 3);

// Copies the notes, key-offs and volumes of one channel onto another, `delay` rows later, at
// `gain` times the volume: the tracker's echo.
void echo(Writer& w, int from, int to, int delay, double gain, int defaultVolume);

} // namespace songgen
