// The player library through its C API only, as a program that links it sees it: facts, errors,
// the render and its volume, and the one-output rule. Device tests run on SDL's dummy driver.
#include "busy_module.h"
#include "song_end_cases.h"
#include "xm_writer.h"

#include "tarvolin/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

namespace {

constexpr long segment = 884; // frames the engine renders at a time

struct SongCloser {
    void operator()(tarvolin_song* song) const { tarvolin_close(song); }
};
using SongPtr = std::unique_ptr<tarvolin_song, SongCloser>;

// Uses EXPECT, not ASSERT, so a refused module yields a null pointer that the caller must test.
SongPtr openBytes(const std::vector<std::uint8_t>& bytes) {
    tarvolin_song* song = nullptr;
    EXPECT_EQ(tarvolin_open_memory(bytes.data(), bytes.size(), &song), TARVOLIN_OK);
    return SongPtr(song);
}

// Serialises the busy fixture module with the given channel count, 4 unless stated.
std::vector<std::uint8_t> busy(int channels = 4) {
    return xmw::write(fixture::busyModule(channels));
}

std::vector<std::int16_t> renderS16(tarvolin_song* song, long frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames));
    EXPECT_EQ(tarvolin_render_s16(song, out.data(), frames), frames);
    return out;
}

std::vector<float> renderF32(tarvolin_song* song, long frames) {
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    EXPECT_EQ(tarvolin_render_f32(song, out.data(), frames), frames);
    return out;
}

// The 16-bit value the device gets for a float frame value at the given volume.
std::int16_t deviceValue(float value, float volume) {
    // Rebuilds the integer mix from a float sample so tests can predict the 16-bit output exactly.
    const float mix = value * 32768.0f; // exact: the float render is the mix over a power of two
    const float scaled = mix * volume;
    const float rounded = std::nearbyint(scaled);
    // Rounds half to even under the default rounding mode, then saturates; for example 0.5 times
    // 32768 at volume 0.3 is 4915.2, giving 4915.
    return static_cast<std::int16_t>(std::clamp(rounded, -32768.0f, 32767.0f));
}

// Needs to run before a device is opened.
void useDummyDevice() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(PlayerFacts, TitleCountsAndNamesAsTheFileHasThem) {
    // The title has trailing spaces, which the library drops.
    xmw::Module m = fixture::busyModule(6);
    m.name = "Night Drive  ";
    m.instruments.resize(3);
    m.instruments[0].name = "lead";
    m.instruments[1].name = "no samples";
    m.instruments[1].samples.clear();
    // The third instrument holds two samples, so sample numbering can be checked inside one
    // instrument.
    m.instruments[2] = xmw::instrumentWith(xmw::Sample{});
    m.instruments[2].name = "two samples";
    m.instruments[2].samples[0].name = "attack";
    m.instruments[2].samples[0].frames = {1, 2, 3};
    m.instruments[2].samples.push_back(xmw::Sample{});
    m.instruments[2].samples[1].name = "sustain\0hidden";
    m.instruments[2].samples[1].frames = {4, 5};
    m.orders = {0, 0, 0};
    SongPtr song = openBytes(xmw::write(m));
    ASSERT_TRUE(song);
    EXPECT_STREQ(tarvolin_title(song.get()), "Night Drive");
    EXPECT_EQ(tarvolin_channels(song.get()), 6);
    EXPECT_EQ(tarvolin_orders(song.get()), 3);
    EXPECT_EQ(tarvolin_patterns(song.get()), static_cast<int>(m.patterns.size()));
    EXPECT_EQ(tarvolin_instruments(song.get()), 3);
    EXPECT_STREQ(tarvolin_instrument_name(song.get(), 1), "lead");
    EXPECT_STREQ(tarvolin_instrument_name(song.get(), 2), "no samples");
    EXPECT_STREQ(tarvolin_instrument_name(song.get(), 3), "two samples");
    // Instrument 2 has no samples, so it reports 0, and asking for its sample 0 below gives null.
    EXPECT_EQ(tarvolin_samples(song.get(), 2), 0);
    EXPECT_EQ(tarvolin_samples(song.get(), 3), 2);
    EXPECT_STREQ(tarvolin_sample_name(song.get(), 3, 0), "attack");
    EXPECT_STREQ(tarvolin_sample_name(song.get(), 3, 1), "sustain");
    // Out of range: instruments count from 1, samples from 0.
    EXPECT_EQ(tarvolin_instrument_name(song.get(), 0), nullptr);
    EXPECT_EQ(tarvolin_instrument_name(song.get(), 4), nullptr);
    EXPECT_EQ(tarvolin_sample_name(song.get(), 3, 2), nullptr);
    EXPECT_EQ(tarvolin_sample_name(song.get(), 3, -1), nullptr);
    EXPECT_EQ(tarvolin_sample_name(song.get(), 2, 0), nullptr);
    EXPECT_EQ(tarvolin_samples(song.get(), 0), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_samples(song.get(), 4), TARVOLIN_ERROR_ARGUMENT);
}

TEST(PlayerFacts, NamesOfAModuleCutShortAreWhatIsThere) {
    xmw::Layout layout;
    xmw::Module m = fixture::busyModule(4);
    m.instruments[0].name = "first";
    m.instruments[1].name = "second instrument";
    std::vector<std::uint8_t> bytes = xmw::write(m, &layout);
    // An XM instrument header starts with a 4-byte size, then the name; cutting there keeps the
    // name's first six characters.
    bytes.resize(layout.instrumentStarts[1] + 4 + 6); // six characters of the second name
    SongPtr song = openBytes(bytes);
    ASSERT_TRUE(song);
    EXPECT_STREQ(tarvolin_instrument_name(song.get(), 1), "first");
    EXPECT_STREQ(tarvolin_instrument_name(song.get(), 2), "second");
}

TEST(PlayerVersion, MatchesTheHeader) {
    EXPECT_STREQ(tarvolin_version(), "1.0.0");
    EXPECT_EQ(tarvolin_version_number(), TARVOLIN_PLAYER_VERSION_MAJOR * 10000 +
                                             TARVOLIN_PLAYER_VERSION_MINOR * 100 +
                                             TARVOLIN_PLAYER_VERSION_PATCH);
}

struct OpenCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int expected;
};

std::vector<std::uint8_t> patched(void (*change)(std::vector<std::uint8_t>&, const xmw::Layout&)) {
    xmw::Layout layout;
    std::vector<std::uint8_t> bytes = xmw::write(fixture::busyModule(4), &layout);
    change(bytes, layout);
    return bytes;
}

TEST(PlayerErrors, EveryRefusedModuleGetsItsCode) {
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::uint8_t> whole = busy();
    // Offsets 68 and 78 are the XM header's channel count and BPM; pattern offset 5 holds the row
    // count; instrument offset 27 holds the sample count.
    const std::vector<OpenCase> cases = {
        {"empty", {}, TARVOLIN_ERROR_NOT_XM},
        {"text", text, TARVOLIN_ERROR_NOT_XM},
        {"signature cut", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 16),
         TARVOLIN_ERROR_NOT_XM},
        {"33 channels", patched([](auto& b, auto&) { xmw::put16(b, 68, 33); }),
         TARVOLIN_ERROR_UNSUPPORTED},
        {"no channels", patched([](auto& b, auto&) { xmw::put16(b, 68, 0); }),
         TARVOLIN_ERROR_DAMAGED},
        {"negative channels", patched([](auto& b, auto&) { xmw::put16(b, 68, 0x8000); }),
         TARVOLIN_ERROR_DAMAGED},
        {"BPM 0", patched([](auto& b, auto&) { xmw::put16(b, 78, 0); }), TARVOLIN_ERROR_DAMAGED},
        {"257 rows", patched([](auto& b, auto& l) { xmw::put16(b, l.patternStarts[0] + 5, 257); }),
         TARVOLIN_ERROR_DAMAGED},
        {"17 samples",
         patched([](auto& b, auto& l) { xmw::put16(b, l.instrumentStarts[0] + 27, 17); }),
         TARVOLIN_ERROR_DAMAGED},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Points song at itself so the test can tell that the failed open really wrote null
        // through it.
        tarvolin_song* song = reinterpret_cast<tarvolin_song*>(&song);
        EXPECT_EQ(
            tarvolin_open_memory(c.bytes.empty() ? "" : static_cast<const void*>(c.bytes.data()),
                                 c.bytes.size(), &song),
            c.expected);
        EXPECT_EQ(song, nullptr);
        // Every refusal code must have its own message.
        EXPECT_STRNE(tarvolin_error_message(c.expected), "unknown error");
    }
}

TEST(PlayerErrors, FilesThatCannotBeRead) {
    const auto dir = std::filesystem::temp_directory_path() / "tarvolin_player_test";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "empty.xm"); }
    {
        std::ofstream out(dir / "song.xm", std::ios::binary);
        const auto bytes = busy();
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    struct FileCase {
        std::filesystem::path path;
        int expected;
    };
    // A folder opens as a file error, while an empty file is readable but not XM.
    for (const FileCase& c :
         {FileCase{dir / "missing.xm", TARVOLIN_ERROR_FILE}, FileCase{dir, TARVOLIN_ERROR_FILE},
          FileCase{dir / "empty.xm", TARVOLIN_ERROR_NOT_XM},
          FileCase{dir / "song.xm", TARVOLIN_OK}}) {
        SCOPED_TRACE(c.path.string());
        tarvolin_song* song = nullptr;
        EXPECT_EQ(tarvolin_open_file(c.path.string().c_str(), &song), c.expected);
        EXPECT_EQ(song != nullptr, c.expected == TARVOLIN_OK);
        // Called for the failed cases as well, where song is null.
        tarvolin_close(song);
    }
    std::filesystem::remove_all(dir);
}

TEST(PlayerErrors, NullPointers) {
    tarvolin_song* song = nullptr;
    const auto bytes = busy();
    EXPECT_EQ(tarvolin_open_memory(nullptr, 10, &song), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_open_memory(bytes.data(), bytes.size(), nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_open_file(nullptr, &song), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_open_file("x.xm", nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_close(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_title(nullptr), nullptr);
    EXPECT_EQ(tarvolin_channels(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_orders(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_patterns(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_instruments(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_samples(nullptr, 1), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_instrument_name(nullptr, 1), nullptr);
    EXPECT_EQ(tarvolin_sample_name(nullptr, 1, 0), nullptr);
    std::int16_t frames[2];
    EXPECT_EQ(tarvolin_render_s16(nullptr, frames, 1), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_render_f32(nullptr, nullptr, 1), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_play(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_stop(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_pause(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_resume(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_is_playing(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_is_paused(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_set_volume(nullptr, 1.0), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_volume(nullptr), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_position(nullptr, nullptr, nullptr, nullptr), TARVOLIN_ERROR_ARGUMENT);
    double seconds = 0;
    EXPECT_EQ(tarvolin_duration(nullptr, &seconds), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_set_looping(nullptr, 0), TARVOLIN_ERROR_ARGUMENT);

    // With a valid song only the buffer and a negative count are refused; 0 frames with a null
    // buffer renders nothing and returns 0.
    SongPtr open = openBytes(bytes);
    EXPECT_EQ(tarvolin_render_s16(open.get(), nullptr, 1), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_render_f32(open.get(), nullptr, 1), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_render_s16(open.get(), frames, -1), TARVOLIN_ERROR_ARGUMENT);
    EXPECT_EQ(tarvolin_render_s16(open.get(), nullptr, 0), 0);
}

TEST(PlayerErrors, AClosedSongOrAForeignPointerIsRefusedEverywhere) {
    const auto bytes = busy();
    tarvolin_song* closed = nullptr;
    ASSERT_EQ(tarvolin_open_memory(bytes.data(), bytes.size(), &closed), TARVOLIN_OK);
    ASSERT_EQ(tarvolin_close(closed), TARVOLIN_OK);
    int notASong = 0;
    // A song that was closed and a pointer to an ordinary int must both be told apart from a live
    // song.
    for (tarvolin_song* song : {closed, reinterpret_cast<tarvolin_song*>(&notASong)}) {
        std::int16_t frames[2];
        float floats[2];
        int order = 0;
        EXPECT_EQ(tarvolin_close(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_title(song), nullptr);
        EXPECT_EQ(tarvolin_channels(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_orders(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_patterns(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_instruments(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_samples(song, 1), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_instrument_name(song, 1), nullptr);
        EXPECT_EQ(tarvolin_sample_name(song, 1, 0), nullptr);
        EXPECT_EQ(tarvolin_render_s16(song, frames, 1), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_render_f32(song, floats, 1), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_play(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_stop(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_pause(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_resume(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_is_playing(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_is_paused(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_set_volume(song, 0.5), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_volume(song), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_position(song, &order, nullptr, nullptr), TARVOLIN_ERROR_SONG);
        double seconds = 0;
        EXPECT_EQ(tarvolin_duration(song, &seconds), TARVOLIN_ERROR_SONG);
        EXPECT_EQ(tarvolin_set_looping(song, 0), TARVOLIN_ERROR_SONG);
    }
}

TEST(PlayerErrors, VolumeOutsideZeroToOne) {
    SongPtr song = openBytes(busy());
    for (double volume : {-0.01, 1.01, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()}) {
        // A failed set leaves the volume at its default of 1.0, which the next line checks.
        EXPECT_EQ(tarvolin_set_volume(song.get(), volume), TARVOLIN_ERROR_ARGUMENT) << volume;
        EXPECT_EQ(tarvolin_volume(song.get()), 1.0);
    }
    // Zero lies inside the accepted range: silence is allowed.
    EXPECT_EQ(tarvolin_set_volume(song.get(), 0.0), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_volume(song.get()), 0.0);
}

TEST(PlayerErrors, StateCallsOnASongThatNeitherPlaysNorRenders) {
    SongPtr song = openBytes(busy());
    EXPECT_EQ(tarvolin_stop(song.get()), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_pause(song.get()), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_resume(song.get()), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_is_playing(song.get()), 0);
    EXPECT_EQ(tarvolin_is_paused(song.get()), 0);
    // Rendering takes the output, so afterwards stop succeeds once and then fails again.
    renderS16(song.get(), 10);
    // A song that renders is not playing: there is nothing to pause.
    EXPECT_EQ(tarvolin_pause(song.get()), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_stop(song.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_stop(song.get()), TARVOLIN_ERROR_STATE);
}

TEST(PlayerRender, CallsOfAnySizeContinueOneStream) {
    SongPtr whole = openBytes(busy());
    const std::vector<std::int16_t> expected = renderS16(whole.get(), 5 * segment + 17);
    ASSERT_EQ(tarvolin_stop(whole.get()), TARVOLIN_OK);
    SongPtr pieces = openBytes(busy());
    std::vector<std::int16_t> got;
    // Sizes add to 3769, and the last call takes 4437 minus 3769, which is 668 frames, so the
    // total equals the single render.
    for (long n : {1L, 0L, 883L, 1L, 884L, 2000L, 5 * segment + 17 - 3769}) {
        const auto part = renderS16(pieces.get(), n);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, expected);
    // After stop the song starts over.
    ASSERT_EQ(tarvolin_stop(pieces.get()), TARVOLIN_OK);
    EXPECT_EQ(renderS16(pieces.get(), 5 * segment + 17), expected);
    int order = -1, row = -1;
    double seconds = 0;
    EXPECT_EQ(tarvolin_position(pieces.get(), &order, &row, &seconds), TARVOLIN_OK);
    // Position after 4437 frames is 4437 divided by 44100 seconds, about 0.1006 s.
    EXPECT_EQ(seconds, double(5 * segment + 17) / 44100.0);
}

TEST(PlayerRender, FloatFramesAreTheMixThe16BitFramesComeFrom) {
    // Eight channels give a loud mix, so values clip and round in many places.
    SongPtr a = openBytes(busy(8));
    const auto floats = renderF32(a.get(), 3 * 44100);
    tarvolin_stop(a.get());
    const auto shorts = renderS16(a.get(), 3 * 44100);
    std::size_t sounding = 0;
    for (std::size_t i = 0; i < shorts.size(); ++i) {
        ASSERT_EQ(deviceValue(floats[i], 1.0f), shorts[i]) << "value " << i;
        sounding += shorts[i] != 0;
    }
    // More than half the values must sound, so the comparison cannot pass on silence.
    EXPECT_GT(sounding, shorts.size() / 2);
}

TEST(PlayerRender, VolumeScalesTheMixFromTheNextSegment) {
    SongPtr song = openBytes(busy(8));
    const long frames = 6 * segment;
    const auto unity = renderF32(song.get(), frames);
    tarvolin_stop(song.get());

    // Set before the start: every frame at the new volume, in both formats.
    ASSERT_EQ(tarvolin_set_volume(song.get(), 0.3), TARVOLIN_OK);
    const auto quiet = renderS16(song.get(), frames);
    tarvolin_stop(song.get());
    const auto quietFloats = renderF32(song.get(), frames);
    tarvolin_stop(song.get());
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        ASSERT_EQ(quiet[i], deviceValue(unity[i], 0.3f)) << "value " << i;
        ASSERT_EQ(deviceValue(quietFloats[i], 1.0f), quiet[i]) << "value " << i;
    }

    // Changed in the middle of a segment: that segment keeps the volume it was rendered with.
    ASSERT_EQ(tarvolin_set_volume(song.get(), 1.0), TARVOLIN_OK);
    // 984 frames span segment 0 and 100 frames of segment 1, so all of segment 1 is rendered at
    // volume 1.0.
    auto changed = renderS16(song.get(), segment + 100);
    ASSERT_EQ(tarvolin_set_volume(song.get(), 0.3), TARVOLIN_OK);
    const auto rest = renderS16(song.get(), frames - segment - 100);
    changed.insert(changed.end(), rest.begin(), rest.end());
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // Two segments of two channels: values below 4 times 884, that is 3536, keep volume 1.0.
        const float volume = i < std::size_t(2 * 2 * segment) ? 1.0f : 0.3f;
        ASSERT_EQ(changed[i], deviceValue(unity[i], volume)) << "value " << i;
    }
}

// Everything a song renders until its render runs dry, in calls of 1000 frames.
std::vector<std::int16_t> renderToTheEnd(tarvolin_song* song) {
    std::vector<std::int16_t> all;
    // Stack buffer for 1000 stereo frames.
    std::int16_t frames[2 * 1000];
    for (;;) {
        const long got = tarvolin_render_s16(song, frames, 1000);
        EXPECT_GE(got, 0);
        if (got <= 0) break;
        all.insert(all.end(), frames, frames + 2 * got);
        // Stops after 10 minutes of stereo values, 2 times 44100 times 600.
        if (all.size() > 2u * 44100 * 600) break; // a runaway render fails below
    }
    return all;
}

TEST(PlayerEnd, DurationAndTheRenderThatStopsAtTheEndAreOnePass) {
    for (const fixture::SongEndCase& c : fixture::songEndCases()) {
        SCOPED_TRACE(c.what);
        SongPtr song = openBytes(xmw::write(c.module));
        double seconds = 0;
        ASSERT_EQ(tarvolin_duration(song.get(), &seconds), TARVOLIN_OK);
        // The duration is a whole number of frames divided by 44100.
        EXPECT_EQ(seconds, static_cast<double>(c.frames) / 44100.0);

        // Renders three segments past the end with looping on, so the comparison covers the whole
        // song.
        const auto looping = renderS16(song.get(), static_cast<long>(c.frames) + 3 * segment);
        ASSERT_EQ(tarvolin_stop(song.get()), TARVOLIN_OK);
        ASSERT_EQ(tarvolin_set_looping(song.get(), 0), TARVOLIN_OK);
        const auto once = renderToTheEnd(song.get());
        ASSERT_EQ(once.size(), static_cast<std::size_t>(2 * c.frames));
        // Up to the end the same sound as the song that loops.
        EXPECT_TRUE(std::equal(once.begin(), once.end(), looping.begin()));
        std::int16_t frame[2];
        // Once the song has ended, rendering gives 0 frames.
        EXPECT_EQ(tarvolin_render_s16(song.get(), frame, 1), 0);
        // The end is over: another song may use the output without a stop.
        SongPtr other = openBytes(busy());
        EXPECT_EQ(tarvolin_render_s16(other.get(), frame, 1), 1);
    }
}

TEST(PlayerEnd, ASongThatDoesNotEndWithinTwoHoursIsEndless) {
    // 256 orders of a 256-row pattern at speed 31 and 32 BPM: some 44 hours before a row repeats.
    xmw::Module m = fixture::songOf(1, std::vector<std::uint8_t>(256, 0));
    m.patterns[0] = xmw::Pattern(256, m.channels);
    m.speed = 31;
    m.bpm = 32;
    SongPtr song = openBytes(xmw::write(m));
    double seconds = -1;
    // The ENDLESS result leaves seconds untouched, so the -1 set above must remain.
    EXPECT_EQ(tarvolin_duration(song.get(), &seconds), TARVOLIN_ERROR_ENDLESS);
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(tarvolin_duration(song.get(), nullptr), TARVOLIN_ERROR_ARGUMENT);
    // Looping takes only 0 or 1; 2 is refused.
    EXPECT_EQ(tarvolin_set_looping(song.get(), 2), TARVOLIN_ERROR_ARGUMENT);
}

TEST(PlayerEnd, ASongOpenedWhileAnotherRendersIsMeasuredOnceTheOutputIsFree) {
    SongPtr first = openBytes(busy());
    renderS16(first.get(), 10);
    const fixture::SongEndCase c = fixture::songEndCases().front();
    SongPtr second = openBytes(xmw::write(c.module));
    double seconds = 0;
    // Measuring needs the output, which the first song holds until its stop.
    EXPECT_EQ(tarvolin_duration(second.get(), &seconds), TARVOLIN_ERROR_BUSY);
    ASSERT_EQ(tarvolin_stop(first.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_duration(second.get(), &seconds), TARVOLIN_OK);
    EXPECT_EQ(seconds, static_cast<double>(c.frames) / 44100.0);
}

TEST(PlayerOutput, OneSongAtATime) {
    SongPtr first = openBytes(busy());
    SongPtr second = openBytes(busy(6));
    std::int16_t frames[2 * 16];
    ASSERT_EQ(tarvolin_render_s16(first.get(), frames, 16), 16);
    // While the first song holds the output, the second may neither render nor play.
    EXPECT_EQ(tarvolin_render_s16(second.get(), frames, 16), TARVOLIN_ERROR_BUSY);
    EXPECT_EQ(tarvolin_play(second.get()), TARVOLIN_ERROR_BUSY);
    // Closing the song that has the output gives it back.
    first.reset();
    EXPECT_EQ(tarvolin_render_s16(second.get(), frames, 16), 16);
}

TEST(PlayerDevice, PlayPauseResumeStopOnTheDummyDevice) {
    useDummyDevice();
    SongPtr song = openBytes(busy());
    SongPtr other = openBytes(busy(6));
    ASSERT_EQ(tarvolin_play(song.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_is_playing(song.get()), 1);
    EXPECT_EQ(tarvolin_is_playing(other.get()), 0);
    EXPECT_EQ(tarvolin_play(other.get()), TARVOLIN_ERROR_BUSY);
    std::int16_t frames[2];
    EXPECT_EQ(tarvolin_render_s16(other.get(), frames, 1), TARVOLIN_ERROR_BUSY);
    // A song on the device cannot also be rendered by hand.
    EXPECT_EQ(tarvolin_render_s16(song.get(), frames, 1), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_resume(song.get()), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_pause(other.get()), TARVOLIN_ERROR_STATE);

    // The position moves while the device plays and stands still while it is held.
    double seconds = 0;
    // Polls for up to 5 s, 500 times 10 ms, until the dummy device has consumed some frames.
    for (int wait = 0; wait < 500 && seconds == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        tarvolin_position(song.get(), nullptr, nullptr, &seconds);
    }
    EXPECT_GT(seconds, 0.0);
    ASSERT_EQ(tarvolin_pause(song.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_pause(song.get()), TARVOLIN_ERROR_STATE);
    EXPECT_EQ(tarvolin_is_paused(song.get()), 1);
    // A paused song still counts as playing.
    EXPECT_EQ(tarvolin_is_playing(song.get()), 1);
    // The first reading is taken only after any pass in progress has finished, so the held
    // position is stable.
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the pass in progress ends
    tarvolin_position(song.get(), nullptr, nullptr, &seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double held = -1;
    tarvolin_position(song.get(), nullptr, nullptr, &held);
    EXPECT_EQ(held, seconds);
    ASSERT_EQ(tarvolin_resume(song.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_is_paused(song.get()), 0);

    // Play again starts over; closing a playing song stops it and frees the output.
    EXPECT_EQ(tarvolin_play(song.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_is_paused(song.get()), 0);
    // Closing the playing song releases the output, so the other song's play succeeds.
    song.reset();
    EXPECT_EQ(tarvolin_play(other.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_stop(other.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_is_playing(other.get()), 0);
    EXPECT_EQ(tarvolin_stop(other.get()), TARVOLIN_ERROR_STATE);
}

TEST(PlayerDevice, ASongThatStopsAtItsEndEndsOnTheDevice) {
    useDummyDevice();
    const fixture::SongEndCase c = fixture::songEndCases().front();
    SongPtr song = openBytes(xmw::write(c.module));
    SongPtr other = openBytes(busy());
    ASSERT_EQ(tarvolin_set_looping(song.get(), 0), TARVOLIN_OK);
    ASSERT_EQ(tarvolin_play(song.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_play(other.get()), TARVOLIN_ERROR_BUSY);
    int playing = 1;
    // Waits up to 10 s for the song to reach its end and stop by itself.
    for (int wait = 0; wait < 1000 && playing == 1; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        playing = tarvolin_is_playing(song.get());
    }
    EXPECT_EQ(playing, 0);
    double seconds = 0;
    tarvolin_position(song.get(), nullptr, nullptr, &seconds);
    // The device may have consumed more frames than the song's length, hence greater or equal.
    EXPECT_GE(seconds, static_cast<double>(c.frames) / 44100.0);
    EXPECT_EQ(tarvolin_play(other.get()), TARVOLIN_OK);
    EXPECT_EQ(tarvolin_is_playing(song.get()), 0);
    EXPECT_EQ(tarvolin_stop(other.get()), TARVOLIN_OK);
}

TEST(PlayerDevice, NoDeviceIsAnErrorAndLeavesTheOutputFree) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    SongPtr song = openBytes(busy());
    EXPECT_EQ(tarvolin_play(song.get()), TARVOLIN_ERROR_DEVICE);
    EXPECT_EQ(tarvolin_is_playing(song.get()), 0);
    EXPECT_EQ(tarvolin_stop(song.get()), TARVOLIN_ERROR_STATE);
    std::int16_t frames[2 * 4];
    // Rendering still works without a device, since the failed play left the output free.
    EXPECT_EQ(tarvolin_render_s16(song.get(), frames, 4), 4);
    // Restores the dummy driver so later device tests still find one.
    useDummyDevice();
}

} // namespace
