#pragma once
// Plays a fixture module tick by tick, as the renderer would, without mixing: the test looks at
// the module, channel and voice state between ticks.
#include "case_name.h"
#include "module_fixture.h"
#include "xm_writer.h"

#include "channel.h"
#include "playback_reset.h"
#include "voice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace fixture {

struct Playback {
    std::vector<std::uint8_t> bytes;
    ModulePtr module;

    explicit Playback(const xmw::Module& source) : bytes(xmw::write(source)), module(load(bytes)) {
        if (module) tarvolin::resetPlayback(module.get());
    }
    explicit operator bool() const { return static_cast<bool>(module); }

    tarvolin::Module& song() { return *module; }
    void tick() { module->tickHandler(module.get()); }
    void ticks(int count) {
        for (int k = 0; k < count; ++k)
            tick();
    }
    static tarvolin::Channel& channel(int i) { return tarvolin::channelTable[i]; }
    static tarvolin::Voice& voice(int i) { return *tarvolin::channelTable[i].voice; }
};

// An 8-bit sample of `frames` frames, looped forward over all of them unless told otherwise.
inline xmw::Sample loopedSample(int frames = 64, std::uint8_t volume = 64,
                                std::uint8_t panning = 128) {
    xmw::Sample s;
    s.frames.assign(static_cast<std::size_t>(frames), 10);
    s.loop = xmw::Loop::Forward;
    s.loopStart = 0;
    s.loopLength = static_cast<std::uint32_t>(frames);
    s.volume = volume;
    s.panning = panning;
    return s;
}

// A module of `channels` channels, one pattern of `rows` rows, one instrument playing
// loopedSample(), at speed `speed`; tests fill in the cells.
inline xmw::Module singlePattern(int channels = 1, int rows = 8, std::uint16_t speed = 6,
                                 bool linear = true) {
    xmw::Module m;
    m.channels = channels;
    m.speed = speed;
    m.linear = linear;
    m.addPattern(rows);
    m.instruments.push_back(xmw::instrumentWith(loopedSample()));
    return m;
}

} // namespace fixture
