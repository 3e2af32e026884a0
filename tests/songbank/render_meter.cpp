/*
 * Measures module renders from three players: libopenmpt, libxmp and the engine's offline output.
 * Each player's frames go through a Tally, which K-weights them, sums power per 100 ms and tracks
 * the peak and mid/side energy. Each render function loads the image and loops until it hits the
 * frame limit or the song ends or loops. Along the way it records the orders it visits and the
 * highest level of each channel, then finish copies the Tally's figures into the Render.
 * integratedLoudness runs the same Tally over a plain buffer.
 */
#include "render_meter.h"

#include "module.h"
#include "module_fixture.h"
#include "output.h"
#include "voice.h"

#include <libopenmpt/libopenmpt.hpp>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace meter {

// Converts an amplitude ratio to dB, so 0.5 gives about −6.02. Zero or negative gain returns −999
// so that log10 never sees zero.
double toDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -999.0;
}

namespace {

// Direct-form-I section whose a0 is taken as 1. x1 and x2 hold the last inputs and y1 and y2 the
// last outputs, so each channel needs its own instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages of BS.1770, derived for any rate from their analogue prototypes.
Biquad shelf(int rate) {
    const double g = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, g / 20.0),
                 vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    // Every coefficient is divided by a0, which is why run can leave a0 out of its recursion.
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highpass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate), a0 = 1.0 + k / q + k * k;
    // The numerator 1, −2, 1 is (1 − z⁻¹)², a double zero at DC, so constant offsets are removed
    // entirely.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Tracks everything measured on the output while a render runs.
struct Tally {
    // One shelf and one highpass per channel; add runs the shelf first, then the highpass.
    Biquad s[2], h[2];
    std::vector<double> power; // K-weighted squares summed over both channels, per 100 ms
    double current = 0;
    long inStep = 0;
    // Frames per 100 ms power entry: 4410 at 44100 Hz.
    long step;
    // mid and side sum (L+R)² and (L−R)² over the whole render; finish compares them for
    // sideToMid.
    double peak = 0, mid = 0, side = 0;
    long frames = 0;
    explicit Tally(int rate) : s{shelf(rate), shelf(rate)}, h{highpass(rate), highpass(rate)} {
        step = rate / 10;
    }
    void add(float left, float right) {
        peak = std::max(
            {peak, static_cast<double>(std::fabs(left)), static_cast<double>(std::fabs(right))});
        mid += (static_cast<double>(left) + right) * (static_cast<double>(left) + right);
        side += (static_cast<double>(left) - right) * (static_cast<double>(left) - right);
        const double l = h[0].run(s[0].run(left)), r = h[1].run(s[1].run(right));
        current += l * l + r * r;
        ++frames;
        // A trailing run shorter than step is never pushed, so its frames count in frames but not
        // in loudness.
        if (++inStep == step) {
            power.push_back(current / static_cast<double>(step));
            current = 0;
            inStep = 0;
        }
    }
    // Each block averages four consecutive 100 ms powers, giving 400 ms blocks that start 100 ms
    // apart. Fewer than four entries means no blocks and the −99 result.
    double loudness() const {
        std::vector<double> blocks;
        for (std::size_t k = 3; k < power.size(); ++k)
            blocks.push_back((power[k] + power[k - 1] + power[k - 2] + power[k - 3]) / 4.0);
        // For example, z = 0.01 gives −0.691 − 20 = −20.691.
        auto lufs = [](double z) { return -0.691 + 10.0 * std::log10(z); };
        double sum = 0;
        int count = 0;
        for (double z : blocks) {
            // The z > 0 test keeps log10 away from silent blocks; the −70 test is the absolute
            // gate.
            if (z > 0 && lufs(z) > -70.0) {
                sum += z;
                ++count;
            }
        }
        if (count == 0) return -99;
        // The relative gate sits 10 LU below the loudness of the mean of the blocks that passed
        // the absolute gate.
        const double gate = lufs(sum / count) - 10.0;
        sum = 0;
        count = 0;
        for (double z : blocks) {
            if (z > 0 && lufs(z) > gate) {
                sum += z;
                ++count;
            }
        }
        // count cannot be zero here: at least one gated block is at or above that mean, and the
        // mean is 10 LU above the gate.
        return lufs(sum / count);
    }
};

void finish(Render& r, const Tally& t, int rate) {
    // For example, 441000 frames at 44100 Hz gives 10 s.
    r.seconds = static_cast<double>(t.frames) / rate;
    r.peak = t.peak;
    r.loudness = t.loudness();
    r.sideToMid = t.mid > 0 ? 10.0 * std::log10(t.side / t.mid) : -99;
}

} // namespace

double integratedLoudness(const std::vector<float>& stereo, int rate) {
    Tally t(rate);
    // Reads interleaved pairs; a lone trailing sample is ignored.
    for (std::size_t k = 0; k + 1 < stereo.size(); k += 2)
        t.add(stereo[k], stereo[k + 1]);
    return t.loudness();
}

Render renderOpenmpt(const std::vector<std::uint8_t>& image, double gainDb, double maxSeconds) {
    Render r;
    constexpr int rate = 44100;
    std::ostringstream log;
    // The module constructor reports a failed load by throwing. The catch leaves loaded false and
    // appends the exception text to whatever libopenmpt logged.
    try {
        openmpt::module mod(image, log);
        r.loaded = true;
        r.log = log.str();
        // A filter length of 2 selects linear interpolation.
        mod.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 2);
        mod.set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL,
                             static_cast<std::int32_t>(std::lround(gainDb * 100)));
        // A repeat count of 0 plays the song once, so read returns 0 at its end and ends the loop.
        mod.set_repeat_count(0);
        const int channels = mod.get_num_channels();
        r.channelLevel.assign(static_cast<std::size_t>(channels), 0.0);
        Tally t(rate);
        std::vector<float> buffer(2 * 256);
        const long limit = static_cast<long>(maxSeconds * rate);
        // The order and the VU meters are sampled before each 256-frame read, so channel levels
        // are taken at 256-frame steps.
        while (t.frames < limit) {
            r.orders.insert(mod.get_current_order());
            for (int c = 0; c < channels; ++c)
                r.channelLevel[static_cast<std::size_t>(c)] =
                    std::max(r.channelLevel[static_cast<std::size_t>(c)],
                             static_cast<double>(mod.get_current_channel_vu_mono(c)));
            const std::size_t n = mod.read_interleaved_stereo(rate, 256, buffer.data());
            if (n == 0) break;
            for (std::size_t k = 0; k < n; ++k)
                t.add(buffer[2 * k], buffer[2 * k + 1]);
        }
        finish(r, t, rate);
    } catch (const std::exception& e) {
        r.log = log.str() + e.what();
    }
    return r;
}

Render renderXmp(const std::vector<std::uint8_t>& image, double maxSeconds) {
    Render r;
    constexpr int rate = 44100;
    xmp_context ctx = xmp_create_context();
    std::vector<std::uint8_t> copy = image;
    const int loaded =
        xmp_load_module_from_memory(ctx, copy.data(), static_cast<long>(copy.size()));
    r.log = "xmp_load_module_from_memory: " + std::to_string(loaded);
    // The player is started only after a successful load, and ending the player and releasing the
    // module happen only on that path; the context is freed either way.
    if (loaded == 0 && xmp_start_player(ctx, rate, 0) == 0) {
        r.loaded = true;
        xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
        Tally t(rate);
        const long limit = static_cast<long>(maxSeconds * rate);
        xmp_frame_info info;
        while (t.frames < limit && xmp_play_frame(ctx) == 0) {
            xmp_get_frame_info(ctx, &info);
            // A nonzero loop_count means playback has come back around; the frame is dropped so
            // the repeat is not measured.
            if (info.loop_count > 0) break;
            r.orders.insert(info.pos);
            const auto* s = static_cast<const std::int16_t*>(info.buffer);
            // buffer_size is in bytes, so halving it gives int16 samples; k steps by one
            // interleaved pair. A 4-byte buffer holds one frame.
            for (int k = 0; k + 1 < info.buffer_size / 2; k += 2)
                t.add(static_cast<float>(s[k] / 32768.0), static_cast<float>(s[k + 1] / 32768.0));
        }
        finish(r, t, rate);
        xmp_end_player(ctx);
        xmp_release_module(ctx);
    }
    xmp_free_context(ctx);
    return r;
}

Render renderEngine(const std::vector<std::uint8_t>& image, double maxSeconds) {
    Render r;
    fixture::ModulePtr module = fixture::load(image);
    // Returns with loaded false when the image fails to load or the offline output fails to start.
    if (!module || !tarvolin::startOfflineOutput(module.get())) return r;
    r.loaded = true;
    const int channels = module->channelCount;
    r.channelLevel.assign(static_cast<std::size_t>(channels), 0.0);
    Tally t(tarvolin::sampleRate);
    const long limit = static_cast<long>(maxSeconds * tarvolin::sampleRate);
    int previousOrder = 0;
    while (t.frames < limit) {
        // The index is captured before renderSegment so the PCM read afterwards comes from the
        // slot that was current when rendering began.
        const std::int32_t segment = tarvolin::output.renderIndex;
        tarvolin::renderSegment();
        const std::int16_t* pcm =
            tarvolin::output.ring + 2 * static_cast<std::size_t>(segment) * tarvolin::segmentFrames;
        for (int k = 0; k < tarvolin::segmentFrames; ++k)
            t.add(static_cast<float>(pcm[2 * k] / 32768.0),
                  static_cast<float>(pcm[2 * k + 1] / 32768.0));
        for (int c = 0; c < channels; ++c) {
            // Each channel owns two voices, c and c + VoicePairOffset. Only voices with a sample
            // count toward the level, which is splitVolume over 127.
            for (int v : {c, c + tarvolin::VoicePairOffset}) {
                const tarvolin::Voice& voice = tarvolin::voiceTable[v];
                if (voice.sample)
                    r.channelLevel[static_cast<std::size_t>(c)] = std::max(
                        r.channelLevel[static_cast<std::size_t>(c)], voice.splitVolume / 127.0);
            }
        }
        const int order = module->orderIndex;
        // Every order played and the position wrapped back: the song has looped.
        if (static_cast<int>(r.orders.size()) == module->songLength && order < previousOrder) break;
        r.orders.insert(order);
        previousOrder = order;
    }
    // Output stops before finish, which only reads the Tally.
    tarvolin::stopOutput(module.get());
    finish(r, t, tarvolin::sampleRate);
    return r;
}

} // namespace meter
