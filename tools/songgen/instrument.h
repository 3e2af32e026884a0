#pragma once
// Instruments from samples: envelopes written in seconds at a song's tick rate, auto-vibrato,
// fadeout, and key splits over several samples.
#include "xm_writer.h"

#include <string>
#include <utility>
#include <vector>

namespace songgen {

// Ticks per second of a song's tempo.
inline double ticksPerSecond(int bpm) {
    return bpm * 0.4;
}

struct EnvelopeSpec {
    std::vector<std::pair<double, int>> points; // seconds, level 0..64
    int sustain = -1;                           // point index, or −1
    int loopStart = -1, loopEnd = -1;           // point indexes, or −1
};
xmw::Envelope envelope(const EnvelopeSpec& spec, double tps);

// Common volume shapes. Times in seconds.
EnvelopeSpec adsr(double attack, double decay, int sustainLevel, double release = 0.0);
// A struck sound: quick rise, then a fall that eases out to silence over `decay`.
EnvelopeSpec strike(double decay, int sustainLevel = 0);

struct Vibrato {
    std::uint8_t type = 0, sweep = 0, depth = 0, rate = 0;
};

// An instrument playing `sample` on every note.
xmw::Instrument instrumentOf(xmw::Sample sample, const std::string& name);
// Several samples, sample k from note split[k] (XM note numbers, 1..96) up.
xmw::Instrument splitInstrument(std::vector<xmw::Sample> samples, const std::vector<int>& splits,
                                const std::string& name);

// The instrument with every sample's default panning set (0..255, 128 the centre).
xmw::Instrument panned(xmw::Instrument ins, int panning);

// Fadeout for a release of about `seconds` at the tick rate.
std::uint16_t fadeoutFor(double seconds, double tps);

} // namespace songgen
