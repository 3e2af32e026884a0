#pragma once
// Small songs whose single pass is known by counting rows: one pattern, the restart position,
// jumps and breaks back and forward, pattern loops, speed, tempo and pattern delays. The engine's
// song-end tests and the comparison with libopenmpt share them.
#include "xm_writer.h"

#include <cstdint>
#include <vector>

namespace fixture {

struct SongEndCase {
    const char* what;
    xmw::Module module;
    std::int64_t frames; // one pass
};

// Frames of a tick at 125 BPM, and of a row at speed 6.
inline constexpr std::int64_t tickFrames = 882;
inline constexpr std::int64_t rowFrames = 6 * tickFrames;

// Two channels at speed 6, 125 BPM; `orders` name 8-row patterns 0..patternCount − 1.
inline xmw::Module songOf(int patternCount, std::vector<std::uint8_t> orders) {
    xmw::Module m;
    m.channels = 2;
    m.orders = std::move(orders);
    for (int p = 0; p < patternCount; ++p) {
        xmw::Pattern& pattern = m.addPattern(8);
        pattern.at(0, 0) = {xmw::note("C-4"), 1, 0, 0, 0};
    }
    xmw::Sample s;
    s.frames.assign(32, 20);
    s.loop = xmw::Loop::Forward;
    s.loopLength = 32;
    m.instruments.push_back(xmw::instrumentWith(s));
    return m;
}

inline std::vector<SongEndCase> songEndCases() {
    std::vector<SongEndCase> cases;
    auto add = [&](const char* what, xmw::Module m, std::int64_t frames) {
        cases.push_back({what, std::move(m), frames});
    };
    add("one pattern", songOf(1, {0}), 8 * rowFrames);
    add("three orders", songOf(2, {0, 1, 0}), 24 * rowFrames);
    {
        xmw::Module m = songOf(2, {0, 1});
        m.restart = 1;
        add("restart position", m, 16 * rowFrames);
    }
    {
        xmw::Module m = songOf(3, {0, 1, 2});
        m.patterns[2].at(0, 1) = {0, 0, 0, 0x0B, 1};
        add("jump back", m, 17 * rowFrames);
    }
    {
        xmw::Module m = songOf(3, {0, 1, 2});
        m.patterns[0].at(2, 1) = {0, 0, 0, 0x0B, 2};
        add("jump forward", m, 11 * rowFrames);
    }
    {
        xmw::Module m = songOf(2, {0, 1});
        m.patterns[0].at(1, 1) = {0, 0, 0, 0x0D, 0x04};
        add("break into the next pattern", m, 6 * rowFrames);
    }
    {
        xmw::Module m = songOf(2, {0, 1});
        m.patterns[1].at(2, 1) = {0, 0, 0, 0x0D, 0x00};
        add("break on the last order", m, 11 * rowFrames);
    }
    {
        xmw::Module m = songOf(1, {0});
        m.patterns[0].at(1, 1) = {0, 0, 0, 0x0E, 0x60};
        m.patterns[0].at(3, 1) = {0, 0, 0, 0x0E, 0x62};
        add("pattern loop", m, (1 + 3 * 3 + 4) * rowFrames);
    }
    {
        // Each channel keeps its own count: rows 4 and 5 play until both run out together, six
        // times.
        xmw::Module m = songOf(1, {0});
        m.patterns[0].at(4, 0) = {0, 0, 0, 0x0E, 0x60};
        m.patterns[0].at(5, 0) = {0, 0, 0, 0x0E, 0x61};
        m.patterns[0].at(4, 1) = {0, 0, 0, 0x0E, 0x60};
        m.patterns[0].at(5, 1) = {0, 0, 0, 0x0E, 0x62};
        add("loops of two channels on one row", m, (4 + 6 * 2 + 2) * rowFrames);
    }
    {
        xmw::Module m = songOf(2, {0, 1});
        m.patterns[1].at(0, 1) = {0, 0, 0, 0x0E, 0x60};
        m.patterns[1].at(1, 1) = {0, 0, 0, 0x0E, 0x61};
        m.patterns[1].at(7, 1) = {0, 0, 0, 0x0B, 0x01};
        // Once the loop is done its rows count as played: the jump back to them ends the song.
        add("jump back over a loop", m, (8 + 2 * 2 + 6) * rowFrames);
    }
    {
        xmw::Module m = songOf(1, {0});
        m.patterns[0].at(0, 0).effect = 0x0F;
        m.patterns[0].at(0, 0).param = 3;
        m.patterns[0].at(0, 1) = {0, 0, 0, 0x0F, 150};
        add("speed and tempo", m, 8 * 3 * 735);
    }
    {
        xmw::Module m = songOf(1, {0});
        m.patterns[0].at(2, 1) = {0, 0, 0, 0x0E, 0xE2};
        add("pattern delay", m, (8 + 2) * rowFrames);
    }
    return cases;
}

} // namespace fixture
