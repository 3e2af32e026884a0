/*
 * Turns envelope specs written in seconds into XM envelopes at a song's tick rate, offers two
 * ready-made volume shapes, and assembles instruments from one sample or from a set split across
 * the keyboard. `envelope` converts each (seconds, level) point to a tick position, forces the
 * positions to rise strictly, and then sets the XM flag bits for enabled, sustain and loop. The
 * instrument helpers take their inputs by value and return the finished or altered instrument.
 * `fadeoutFor` derives an XM fadeout value from a release time.
 */
#include "instrument.h"

#include <algorithm>
#include <stdexcept>

namespace songgen {

xmw::Envelope envelope(const EnvelopeSpec& spec, double tps) {
    xmw::Envelope e;
    int last = -1;
    for (const auto& [seconds, level] : spec.points) {
        // Rounded to the nearest tick: at 125 bpm tps is 50, so a point at 0.1 s lands on tick 5.
        int x = static_cast<int>(seconds * tps + 0.5);
        // Points that round to the same tick are pushed one tick apart; at tps 50, points at 0.0 s
        // and 0.005 s both round to 0, so the second goes to tick 1.
        if (x <= last) x = last + 1;
        last = x;
        e.points.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(level)});
    }
    // The count is checked only after every point has been converted, so no envelope with more
    // than 12 points is returned.
    if (e.points.size() > 12) throw std::invalid_argument("envelope with more than 12 points");
    // XM envelope flags: 1 turns the envelope on, 2 adds the sustain point, 4 adds the loop.
    e.type = 1;
    if (spec.sustain >= 0) {
        e.type |= 2;
        e.sustain = static_cast<std::uint8_t>(spec.sustain);
    }
    if (spec.loopStart >= 0) {
        e.type |= 4;
        e.loopStart = static_cast<std::uint8_t>(spec.loopStart);
        e.loopEnd = static_cast<std::uint8_t>(spec.loopEnd);
    }
    return e;
}

EnvelopeSpec adsr(double attack, double decay, int sustainLevel, double release) {
    EnvelopeSpec s;
    // An attack of 0.02 s or less starts at full level, so the note has no audible rise; an attack
    // of 0 puts two points at time 0, which `envelope` then moves one tick apart.
    s.points = {{0.0, attack > 0.02 ? 0 : 64}, {attack, 64}, {attack + decay, sustainLevel}};
    // Point 2, the end of the decay, holds at sustainLevel until key-off.
    s.sustain = 2;
    if (release > 0) s.points.push_back({attack + decay + release, 0});
    return s;
}

EnvelopeSpec strike(double decay, int sustainLevel) {
    EnvelopeSpec s;
    // An exponential-looking fall from four straight segments.
    s.points = {{0.0, 64},
                {decay * 0.08, 44},
                {decay * 0.25, 26},
                {decay * 0.55, 10 + sustainLevel / 2},
                {decay, sustainLevel}};
    // Point 4 is the last point; with a sustain level of 0 no sustain is set and the envelope
    // falls to silence.
    s.sustain = sustainLevel > 0 ? 4 : -1;
    return s;
}

xmw::Instrument instrumentOf(xmw::Sample sample, const std::string& name) {
    xmw::Instrument ins;
    ins.name = name;
    ins.samples.push_back(std::move(sample));
    return ins;
}

xmw::Instrument splitInstrument(std::vector<xmw::Sample> samples, const std::vector<int>& splits,
                                const std::string& name) {
    xmw::Instrument ins;
    ins.name = name;
    // Each XM note 1..96 takes the last sample k whose split is at or below it, and notes under
    // the first split use sample 0; with splits {1, 49}, notes 1..48 use sample 0 and notes 49..96
    // use sample 1.
    for (int note = 1; note <= 96; ++note) {
        std::uint8_t slot = 0;
        for (std::size_t k = 0; k < splits.size(); ++k)
            if (note >= splits[k]) slot = static_cast<std::uint8_t>(k);
        ins.sampleMap[static_cast<std::size_t>(note - 1)] = slot;
    }
    ins.samples = std::move(samples);
    return ins;
}

xmw::Instrument panned(xmw::Instrument ins, int panning) {
    for (xmw::Sample& s : ins.samples)
        s.panning = static_cast<std::uint8_t>(std::clamp(panning, 0, 255));
    return ins;
}

// A release of 0.5 s at tps 50 is 25 ticks, giving 1310; 65536 / (2 × 1310) is about 25 ticks. A
// release under one tick is treated as one tick, and the value is capped at 4095.
std::uint16_t fadeoutFor(double seconds, double tps) {
    // The level falls by twice the stored value each tick from 65536.
    const double ticks = std::max(1.0, seconds * tps);
    return static_cast<std::uint16_t>(std::min(4095.0, 32768.0 / ticks));
}

} // namespace songgen
