#pragma once
// Renders a module image with the peer players (libopenmpt, libxmp) and measures what a listener
// would notice: length, peak, loudness, stereo width, which channels sound and which orders play.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace meter {

// Integrated loudness of interleaved stereo at `rate` in LUFS (ITU-R BS.1770: K-weighting,
// 400 ms blocks overlapping by 75 %, absolute gate at −70 LUFS, relative gate 10 LU down).
double integratedLoudness(const std::vector<float>& stereo, int rate);

struct Render {
    bool loaded = false;
    std::string log; // what the player said while loading
    double seconds = 0;
    double peak = 0;                  // of full scale
    double loudness = -99;            // LUFS
    double sideToMid = -99;           // dB: energy of L − R against L + R
    std::vector<double> channelLevel; // highest level each channel reached, 0..1
    std::set<int> orders;             // order positions played
};

// libopenmpt, linear interpolation, raised by `gainDb`, until the song's end (its first loop) or
// `maxSeconds`.
Render renderOpenmpt(const std::vector<std::uint8_t>& image, double gainDb, double maxSeconds);

// libxmp until the first loop or `maxSeconds`.
Render renderXmp(const std::vector<std::uint8_t>& image, double maxSeconds);

// Our engine, loaded as the libraries load it and rendered by the offline path (the same
// segments a device receives), until every order has played and the song wraps back, or
// `maxSeconds`. A channel's level is the highest final volume its voices reached, over 127.
Render renderEngine(const std::vector<std::uint8_t>& image, double maxSeconds);

// The gain that brings libopenmpt's level to the engine's: one voice at full volume, panned
// hard, reaches 127/255 of full scale in the engine and 0.375 in libopenmpt.
inline constexpr double engineGainDb = 2.465;

double toDb(double gain);

} // namespace meter
