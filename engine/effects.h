#pragma once
// Effect numbers as the XM format stores them in a cell: digits 0–9, then the letters A = 10 to
// Z = 35. Numbers not listed here do nothing.
#include <cstdint>

namespace tarvolin {

namespace Effect {
inline constexpr std::uint8_t Arpeggio = 0;
inline constexpr std::uint8_t PortamentoUp = 1;
inline constexpr std::uint8_t PortamentoDown = 2;
inline constexpr std::uint8_t TonePortamento = 3;
inline constexpr std::uint8_t Vibrato = 4;
inline constexpr std::uint8_t TonePortamentoVolumeSlide = 5;
inline constexpr std::uint8_t VibratoVolumeSlide = 6;
inline constexpr std::uint8_t Tremolo = 7;
inline constexpr std::uint8_t SetPanning = 8;
inline constexpr std::uint8_t SampleOffset = 9;
inline constexpr std::uint8_t VolumeSlide = 10;         // A
inline constexpr std::uint8_t PositionJump = 11;        // B
inline constexpr std::uint8_t SetVolume = 12;           // C
inline constexpr std::uint8_t PatternBreak = 13;        // D
inline constexpr std::uint8_t Extended = 14;            // E
inline constexpr std::uint8_t SetSpeed = 15;            // F
inline constexpr std::uint8_t SetGlobalVolume = 16;     // G
inline constexpr std::uint8_t GlobalVolumeSlide = 17;   // H
inline constexpr std::uint8_t KeyOff = 20;              // K
inline constexpr std::uint8_t SetEnvelopePosition = 21; // L
inline constexpr std::uint8_t PanningSlide = 25;        // P
inline constexpr std::uint8_t RetriggerVolume = 27;     // R
inline constexpr std::uint8_t Tremor = 29;              // T
inline constexpr std::uint8_t ExtraFinePortamento = 33; // X
} // namespace Effect

// Sub-commands of effect E, in the parameter's high nibble.
namespace Extended {
inline constexpr std::uint8_t FinePortamentoUp = 0x1;
inline constexpr std::uint8_t FinePortamentoDown = 0x2;
inline constexpr std::uint8_t VibratoControl = 0x4;
inline constexpr std::uint8_t SetFinetune = 0x5;
inline constexpr std::uint8_t PatternLoop = 0x6;
inline constexpr std::uint8_t TremoloControl = 0x7;
inline constexpr std::uint8_t SetPanning = 0x8;
inline constexpr std::uint8_t Retrigger = 0x9;
inline constexpr std::uint8_t FineVolumeSlideUp = 0xA;
inline constexpr std::uint8_t FineVolumeSlideDown = 0xB;
inline constexpr std::uint8_t NoteCut = 0xC;
inline constexpr std::uint8_t NoteDelay = 0xD;
inline constexpr std::uint8_t PatternDelay = 0xE;
} // namespace Extended

} // namespace tarvolin
