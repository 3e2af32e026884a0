/*
 * Turns a module image into numbers about its music. `walk::read` parses the bytes, and
 * `playOrder` unrolls the order list into the rows as they sound. Each channel's notes are
 * gathered as `Event`s, drum channels are marked and one lead channel is picked. Melody,
 * performance, drum-bar, pattern-use and loop measures are read from those rows, and spectrum and
 * level come from a libopenmpt render when `listen` is set. `measure` runs once per song, and
 * `bankMedian` and `profileDistance` then summarise the resulting list; `bankMedian` ignores songs
 * without a lead.
 */
#include "music_measure.h"

#include "xm_walk.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace music {

// Returns {rowsPerBeat, beatsPerBar} for an image, so a bar is 16 rows by default, 32 for the {8,
// 4} images and 6 for image 5 ({2, 3}).
Meter meterOf(int image) {
    switch (image) {
    case 3:
    case 6:
    case 9:
    case 10:
    case 12:
    case 14:
    case 16:
    case 23: return {8, 4};
    case 5: return {2, 3};
    case 7:
    case 13: return {6, 4};
    case 26: return {3, 2};
    default: return {4, 4};
    }
}

namespace {

// Note values at or above this end the previous note without starting one; note 0 is an empty
// cell.
constexpr int keyOff = 97;

// One row as the song plays it: which pattern row sounds at this point of the song.
struct PlayedRow {
    int pattern;
    int row;
};

// The rows in the order they play, following pattern breaks and forward jumps, to the first
// jump back (where the song loops) or the end of the order list. Pattern loops play once.
std::vector<PlayedRow> playOrder(const walk::Module& m) {
    std::vector<PlayedRow> out;
    std::set<int> seen;
    int order = 0, startRow = 0;
    while (order < m.songLength && !seen.count(order)) {
        seen.insert(order);
        const int p = m.orders[order];
        // An order naming a pattern outside the pattern list ends the walk.
        if (p >= static_cast<int>(m.patterns.size())) break;
        const walk::Pattern& pat = m.patterns[static_cast<std::size_t>(p)];
        int next = order + 1, nextRow = 0;
        bool jumped = false;
        for (int r = startRow; r < pat.rows && !jumped; ++r) {
            out.push_back({p, r});
            for (int c = 0; c < m.channels; ++c) {
                // Cells are stored row-major: row r, channel c sits at r * channels + c.
                const walk::Cell& x = pat.cells[static_cast<std::size_t>(r * m.channels + c)];
                if (x.effect == 0xB) {
                    next = x.param;
                    jumped = true;
                } else if (x.effect == 0xD) {
                    // The Dxx parameter is read as two decimal digits, so 0x23 starts the next
                    // pattern at row 2 * 10 + 3 = 23.
                    nextRow = (x.param >> 4) * 10 + (x.param & 15);
                    jumped = true;
                }
            }
        }
        // A Bxx to this order or an earlier one ends the walk. A Dxx alone leaves `next` at order
        // + 1 and continues.
        if (next <= order && next != order + 1) break; // a jump back: the song loops
        order = next;
        startRow = nextRow;
    }
    return out;
}

struct Event {
    // Because `at` counts played rows, a note's length runs on across pattern boundaries and
    // repeats of a pattern.
    int at;         // index into the played rows
    int pitch;      // the written note, 0 = C-0 (the samples are tuned to sound as written)
    int instrument; // 1-based
    int volume;
    int length = 0; // rows until the next note or key-off on the channel
};

// Zero when there is nothing to divide by, so a lead with a single note reads 0 rather than NaN.
double shareOf(int count, int total) {
    return total > 0 ? static_cast<double>(count) / total : 0;
}

const walk::Cell& cellAt(const walk::Module& m, const PlayedRow& pr, int channel) {
    return m.patterns[static_cast<std::size_t>(pr.pattern)]
        .cells[static_cast<std::size_t>(pr.row * m.channels + channel)];
}

// Commands that steer the whole song (jumps, breaks, speed, global volume, pattern loop and
// delay), wherever they are written: not part of how a channel's line is played.
bool songWide(const walk::Cell& x) {
    switch (x.effect) {
    case 0x0B:
    case 0x0D:
    case 0x0F:
    case 0x10:
    case 0x11: return true;
    // E6x and EEx (the pattern loop and pattern delay) are song-wide; every other Exx belongs to
    // the channel.
    case 0x0E: return (x.param >> 4) == 0x6 || (x.param >> 4) == 0xE;
    default: return false;
    }
}

// Tells whether a cell moves a held note's pitch or volume. On the note's own row, Cxx or a
// volume-column set only gives the starting level, so those count only on later rows of the note.
bool shapes(const walk::Cell& x, bool onNoteRow) {
    const int e = x.effect, hi = x.param >> 4;
    if (e == 1 || e == 2 || e == 3 || e == 4 || e == 5 || e == 6 || e == 7 || e == 0xA) return true;
    if (e == 0xE && (hi == 1 || hi == 2 || hi == 0xA || hi == 0xB)) return true;
    if (e == 33) return true; // extra-fine portamento
    if (!onNoteRow && (e == 0xC || (x.volume >= 0x10 && x.volume <= 0x50))) return true;
    return x.volume >= 0x60; // volume slides, vibrato, panning slides, portamento
}

struct Rendered {
    double seconds = 0;
    double low = 0, presence = 0, range = 0;
};

// Plays the module once (repeat count 0) with an interpolation filter of length 2, folded to mono.
// It stops once more than 900 s of samples are held, checked before each read of up to 4096
// frames.
Rendered render(const std::vector<std::uint8_t>& bytes) {
    Rendered out;
    constexpr int rate = 44100;
    constexpr std::size_t window = 8192;
    std::ostringstream log;
    openmpt::module mod(bytes, log);
    mod.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 2);
    mod.set_repeat_count(0);
    std::vector<float> mono;
    std::vector<float> buffer(2 * 4096);
    for (;;) {
        const std::size_t n = mod.read_interleaved_stereo(rate, 4096, buffer.data());
        if (n == 0 || mono.size() > static_cast<std::size_t>(rate) * 900) break;
        for (std::size_t k = 0; k < n; ++k)
            mono.push_back(0.5f * (buffer[2 * k] + buffer[2 * k + 1]));
    }
    out.seconds = static_cast<double>(mono.size()) / rate;

    // Power spectrum in Hann windows, summed over the song.
    std::vector<double> power(window / 2, 0.0);
    std::vector<std::complex<double>> a(window);
    // Non-overlapping windows; a trailing part shorter than 8192 frames is dropped, so a song
    // under one window leaves both shares at 0.
    for (std::size_t start = 0; start + window <= mono.size(); start += window) {
        for (std::size_t k = 0; k < window; ++k) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(k) / window);
            a[k] = mono[start + k] * hann;
        }
        // An in-place iterative radix-2 FFT; the bit-reversal permutation and the butterflies need
        // `window` to be a power of two.
        for (std::size_t i = 1, j = 0; i < window; ++i) { // bit reversal
            std::size_t bit = window >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= window; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
            for (std::size_t i = 0; i < window; i += len) {
                std::complex<double> t = 1;
                for (std::size_t k = 0; k < len / 2; ++k) {
                    const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                    t *= w;
                }
            }
        }
        // Bin 0 (the constant offset) is left out; bins 1 to window / 2 - 1 are summed over all
        // windows.
        for (std::size_t k = 1; k < window / 2; ++k)
            power[k] += std::norm(a[k]);
    }
    double total = 0, low = 0, presence = 0;
    for (std::size_t k = 1; k < window / 2; ++k) {
        // Bins are 44100 / 8192, about 5.38 Hz, apart: bins 1 to 27 fall below 150 Hz and bins 149
        // to 557 fall in 800 to 3000 Hz.
        const double hz = static_cast<double>(k) * rate / window;
        total += power[k];
        if (hz < 150) low += power[k];
        if (hz >= 800 && hz <= 3000) presence += power[k];
    }
    out.low = total > 0 ? low / total : 0;
    out.presence = total > 0 ? presence / total : 0;

    // Level of whole 4-second blocks; the range from the 5th to the 95th percentile.
    std::vector<double> levels;
    const std::size_t block = 4 * rate;
    for (std::size_t start = 0; start + block <= mono.size(); start += block) {
        double sum = 0;
        for (std::size_t k = start; k < start + block; ++k)
            sum += static_cast<double>(mono[k]) * mono[k];
        // The 1e-20 keeps log10 finite on digital silence. Blocks at or below -60 dB are dropped,
        // so silent lead-ins and tails do not widen the range.
        const double db = 10 * std::log10(sum / block + 1e-20);
        if (db > -60) levels.push_back(db);
    }
    if (levels.size() >= 2) {
        std::sort(levels.begin(), levels.end());
        // The percentile is a nearest-rank index by rounding. With 10 blocks, at(0.95) picks index
        // lround(8.55) = 9 and at(0.05) picks index 0, so the range spans the loudest and
        // quietest.
        const auto at = [&](double q) {
            return levels[static_cast<std::size_t>(
                std::lround(q * static_cast<double>(levels.size() - 1)))];
        };
        out.range = at(0.95) - at(0.05);
    }
    return out;
}

} // namespace

// Takes its argument by value and sorts that copy. An empty list gives 0, and an even count
// averages the two middle values.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

Measures measure(int image, const std::vector<std::uint8_t>& bytes, bool listen) {
    Measures out;
    out.image = image;
    const walk::Module m = walk::read(bytes);
    const Meter meter = meterOf(image);
    const std::vector<PlayedRow> rows = playOrder(m);
    const int channels = m.channels;

    // The volume a note takes when it names an instrument: the first sample's volume, or 64 when
    // the instrument is out of range or has no samples.
    auto defaultVolume = [&](int instrument) {
        if (instrument < 1 || instrument > static_cast<int>(m.instruments.size())) return 64;
        const auto& in = m.instruments[static_cast<std::size_t>(instrument - 1)];
        return in.samples.empty() ? 64 : static_cast<int>(in.samples[0].volume);
    };

    // Every channel's notes in playing order.
    std::vector<std::vector<Event>> notes(static_cast<std::size_t>(channels));
    // `instrument` carries over between notes on the channel, so a note without one plays the last
    // named instrument.
    for (int c = 0; c < channels; ++c) {
        int instrument = 0;
        auto& list = notes[static_cast<std::size_t>(c)];
        for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
            const walk::Cell& x = cellAt(m, rows[static_cast<std::size_t>(k)], c);
            if (x.note == 0) continue;
            // Any nonzero note cell, key-off included, closes the previous note's length. The
            // check on 0 keeps a length from being set twice.
            if (!list.empty() && list.back().length == 0) list.back().length = k - list.back().at;
            if (x.note >= keyOff) continue;
            if (x.instrument) instrument = x.instrument;
            // A note naming an instrument takes its default volume. Otherwise it keeps the
            // previous note's volume, and the channel's first note gets 64.
            int volume = x.instrument   ? defaultVolume(instrument)
                         : list.empty() ? 64
                                        : list.back().volume;
            // The volume column 0x10 to 0x50 sets 0 to 64. A Cxx on the same cell is applied after
            // it and wins, capped at 64.
            if (x.volume >= 0x10 && x.volume <= 0x50) volume = x.volume - 0x10;
            if (x.effect == 0xC) volume = std::min<int>(x.param, 64);
            list.push_back({k, x.note - 1, instrument, volume});
        }
        // The channel's last note, if nothing ended it, runs to the end of the played rows.
        if (!list.empty() && list.back().length == 0)
            list.back().length = static_cast<int>(rows.size()) - list.back().at;
    }

    // Drum instruments sound at one or two notes throughout; a drum channel plays mostly them.
    std::map<int, std::set<int>> pitchesOf;
    // Pitches and counts are pooled over all channels, so an instrument's drum status is
    // song-wide.
    std::map<int, int> countOf;
    for (const auto& list : notes)
        for (const Event& e : list) {
            pitchesOf[e.instrument].insert(e.pitch);
            ++countOf[e.instrument];
        }
    std::vector<bool> drum(static_cast<std::size_t>(channels), false);
    for (int c = 0; c < channels; ++c) {
        const auto& list = notes[static_cast<std::size_t>(c)];
        int hits = 0;
        for (const Event& e : list)
            if (pitchesOf[e.instrument].size() <= 2 && countOf[e.instrument] >= 8) ++hits;
        drum[static_cast<std::size_t>(c)] =
            !list.empty() && hits * 10 >= 7 * static_cast<int>(list.size());
    }

    // The lead: among the melodic channels that are neither chord voices nor even pulses
    // (arpeggios, ostinati), the one sounding highest.
    std::size_t busiest = 0;
    // The note count of the busiest melodic channel, used as a yardstick for lead candidates.
    for (int c = 0; c < channels; ++c)
        if (!drum[static_cast<std::size_t>(c)])
            busiest = std::max(busiest, notes[static_cast<std::size_t>(c)].size());
    std::vector<std::set<int>> onsets(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        for (const Event& e : notes[static_cast<std::size_t>(c)])
            onsets[static_cast<std::size_t>(c)].insert(e.at);
    double bestPitch = -1;
    std::vector<double> medians(static_cast<std::size_t>(channels), 0);
    for (int c = 0; c < channels; ++c) {
        const auto& list = notes[static_cast<std::size_t>(c)];
        if (list.empty() || drum[static_cast<std::size_t>(c)]) continue;
        std::vector<double> pitches;
        for (const Event& e : list)
            pitches.push_back(e.pitch);
        medians[static_cast<std::size_t>(c)] = median(pitches);
        // Set by any melodic channel with a median below 48, even one later rejected as the lead.
        if (medians[static_cast<std::size_t>(c)] < 48) out.hasBass = true; // below C-4
        // A lead candidate needs at least 16 notes and at least a twentieth of the busiest
        // channel's count.
        if (list.size() < 16 || list.size() * 20 < busiest) continue;
        // A chord voice shares its rhythm with at least two other channels.
        int partners = 0;
        for (int d = 0; d < channels; ++d) {
            if (d == c || drum[static_cast<std::size_t>(d)]) continue;
            const auto& mine = onsets[static_cast<std::size_t>(c)];
            const auto& theirs = onsets[static_cast<std::size_t>(d)];
            std::size_t both = 0;
            for (int at : mine)
                both += theirs.count(at);
            // The shared onsets must be at least 80% of the union of both channels' onsets. With
            // 10 onsets each and 9 shared, the union is 11, and 90 >= 88 counts as a partner.
            if (both * 10 >= 8 * (mine.size() + theirs.size() - both)) ++partners;
        }
        int arpeggio = 0;
        std::map<int, int> gaps;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const walk::Cell& x = cellAt(m, rows[static_cast<std::size_t>(list[k].at)], c);
            // Effect 0 with a nonzero parameter is an arpeggio; 30% or more arpeggiated notes
            // reject the channel.
            if (x.effect == 0 && x.param != 0) ++arpeggio;
            if (k > 0) ++gaps[list[k].at - list[k - 1].at];
        }
        // `commonGap` is how many gaps share the most frequent length. When that is 85% or more of
        // the gaps, the channel is an even pulse and is skipped.
        int commonGap = 0;
        for (const auto& g : gaps)
            commonGap = std::max(commonGap, g.second);
        const auto n = static_cast<int>(list.size());
        if (partners >= 2 || arpeggio * 10 >= 3 * n || commonGap * 100 >= 85 * (n - 1)) continue;
        // A strict comparison, so between channels with equal median pitch the lower-numbered one
        // stays the lead.
        if (medians[static_cast<std::size_t>(c)] > bestPitch) {
            bestPitch = medians[static_cast<std::size_t>(c)];
            out.leadChannel = c;
        }
    }

    const Rendered heard = listen ? render(bytes) : Rendered{};
    out.seconds = heard.seconds;
    out.lowShare = heard.low;
    out.presenceShare = heard.presence;
    out.levelRange = heard.range;
    // Clamped to avoid dividing by zero. Without a render, `newBarsPerMinute` therefore becomes
    // the bar count divided by 1e-6.
    const double minutes = std::max(heard.seconds / 60.0, 1e-6);

    if (out.leadChannel >= 0) {
        const auto& lead = notes[static_cast<std::size_t>(out.leadChannel)];
        out.leadNotes = static_cast<int>(lead.size());
        int semitones = 0, repeats = 0, middle = 0, moves = 0;
        std::vector<double> histogram(25, 0.0);
        std::set<int> pitches;
        for (std::size_t k = 0; k < lead.size(); ++k) {
            pitches.insert(lead[k].pitch);
            out.highestLeadNote = std::max(out.highestLeadNote, lead[k].pitch);
            if (k == 0) continue;
            const int d = lead[k].pitch - lead[k - 1].pitch;
            ++moves;
            if (std::abs(d) == 1) ++semitones;
            if (d == 0) ++repeats;
            if (std::abs(d) >= 3 && std::abs(d) <= 7) ++middle;
            // Moves larger than an octave are clamped into the end bins; a move of d semitones
            // lands in bin d + 12. The bins are then turned into shares of all moves.
            histogram[static_cast<std::size_t>(std::clamp(d, -12, 12) + 12)] += 1;
        }
        out.semitoneShare = shareOf(semitones, moves);
        out.repeatShare = shareOf(repeats, moves);
        out.thirdToFifthShare = shareOf(middle, moves);
        out.distinctPitches = static_cast<int>(pitches.size());
        for (double& h : histogram)
            h = moves ? h / moves : 0;
        out.intervals = histogram;

        // Bars of the lead, compared by rhythm and intervals (at any pitch).
        std::map<int, std::vector<int>> bars;
        for (const Event& e : lead) {
            auto& bar = bars[e.at / meter.bar()];
            const int base = bar.empty() ? e.pitch : bar[1];
            if (bar.empty())
                bar = {e.at % meter.bar(), e.pitch};
            else
                bar.insert(bar.end(), {e.at % meter.bar(), e.pitch - base});
        }
        std::set<std::vector<int>> heardBars;
        for (auto& bar : bars) {
            std::vector<int> shape = bar.second;
            // Zeroing the first pitch makes a transposed bar compare equal. Both {0, 60, 4, 4} and
            // {0, 67, 4, 4} become {0, 0, 4, 4}, so `heardBars` counts distinct bar shapes.
            shape[1] = 0;
            heardBars.insert(shape);
        }
        out.newBarsPerMinute = static_cast<double>(heardBars.size()) / minutes;

        double sum = 0, square = 0;
        int shaped = 0, longNotes = 0, commands = 0;
        for (const Event& e : lead) {
            sum += e.volume;
            square += static_cast<double>(e.volume) * e.volume;
            // A long note lasts at least a beat. The search over its rows stops at the first
            // shaping cell, so each note counts at most once.
            if (e.length < meter.rowsPerBeat) continue;
            ++longNotes;
            for (int k = e.at; k < e.at + e.length; ++k) {
                if (shapes(cellAt(m, rows[static_cast<std::size_t>(k)], out.leadChannel),
                           k == e.at)) {
                    ++shaped;
                    break;
                }
            }
        }
        // Counted over every played row of the lead channel, not only the rows of its notes. One
        // cell can add 2: one for a channel effect and one for a volume-column entry. In the
        // written fixture, 16 volumes and 16 vibrato rows over 16 notes give 2.0.
        for (const PlayedRow& pr : rows) {
            const walk::Cell& x = cellAt(m, pr, out.leadChannel);
            if ((x.effect || x.param) && !songWide(x)) ++commands;
            if (x.volume) ++commands;
        }
        const double mean = sum / static_cast<double>(std::max<std::size_t>(lead.size(), 1));
        const double variance =
            square / static_cast<double>(std::max<std::size_t>(lead.size(), 1)) - mean * mean;
        // This is the coefficient of variation. `max` keeps a rounding error from giving a
        // slightly negative variance.
        out.volumeVariation = mean > 0 ? std::sqrt(std::max(variance, 0.0)) / mean : 0;
        out.shapedLongNotes = shareOf(shaped, longNotes);
        out.commandsPerNote = shareOf(commands, static_cast<int>(lead.size()));
    }

    // Counts distinct patterns across the whole order list, not only the played part. `patternUse`
    // stays -1 when there are fewer orders than patterns, or no patterns.
    std::set<int> used(m.orders, m.orders + m.songLength);
    if (m.songLength >= m.patternCount && m.patternCount > 0)
        out.patternUse = static_cast<double>(used.size()) / m.patternCount;

    std::vector<double> loops;
    for (const auto& in : m.instruments)
        for (const auto& s : in.samples)
            if ((s.type & 3) && s.loopLength() > 0) loops.push_back(s.loopLength());
    out.medianLoop = median(loops);

    // Drum bars: every drum channel's hits in a bar, with their strength.
    std::map<int, std::vector<int>> drumBars;
    for (int c = 0; c < channels; ++c) {
        if (!drum[static_cast<std::size_t>(c)]) continue;
        for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
            const walk::Cell& x = cellAt(m, rows[static_cast<std::size_t>(k)], c);
            if (x.note == 0 || x.note >= keyOff) continue;
            // Volume-column levels are bucketed by 8, giving 0 to 8; a hit without a volume-column
            // set gets 9.
            const int volume = x.volume >= 0x10 && x.volume <= 0x50 ? (x.volume - 0x10) / 8 : 9;
            // Song-wide commands are zeroed, so a pattern break on a drum row does not make an
            // otherwise equal bar look new.
            const bool own = !songWide(x);
            drumBars[k / meter.bar()].insert(drumBars[k / meter.bar()].end(),
                                             {k % meter.bar(), c, x.instrument, x.note, volume,
                                              own ? x.effect : 0, own ? x.param : 0});
        }
    }
    std::map<std::vector<int>, int> barCount;
    int most = 0;
    for (const auto& bar : drumBars)
        most = std::max(most, ++barCount[bar.second]);
    // -1 when no drum channel has a hit, which `bankMedian` leaves out. In the fixture, all 8 bars
    // of 16 rows match, giving 1.0.
    out.commonDrumBar = drumBars.empty() ? -1 : shareOf(most, static_cast<int>(drumBars.size()));
    return out;
}

Measures bankMedian(const std::vector<Measures>& songs) {
    // Songs without a lead are left out of every measure, and each measure also has its own test
    // for which songs it applies to.
    auto over = [&](auto value, auto applies) {
        std::vector<double> values;
        for (const Measures& m : songs)
            if (m.leadChannel >= 0 && applies(m)) values.push_back(value(m));
        return median(values);
    };
    const auto always = [](const Measures&) { return true; };
    Measures b;
    // Set so the median reads as a song that has a lead and a bass. `leadNotes`,
    // `highestLeadNote`, `seconds` and `intervals` keep their defaults.
    b.leadChannel = 0;
    b.hasBass = true;
    b.semitoneShare = over([](const Measures& m) { return m.semitoneShare; }, always);
    b.repeatShare = over([](const Measures& m) { return m.repeatShare; }, always);
    b.thirdToFifthShare = over([](const Measures& m) { return m.thirdToFifthShare; }, always);
    // The median is truncated to an int, so two middle values of 15 and 16 give 15.
    b.distinctPitches = static_cast<int>(
        over([](const Measures& m) { return static_cast<double>(m.distinctPitches); },
             [](const Measures& m) { return m.seconds > 90; }));
    b.newBarsPerMinute = over([](const Measures& m) { return m.newBarsPerMinute; }, always);
    b.patternUse = over([](const Measures& m) { return m.patternUse; },
                        [](const Measures& m) { return m.patternUse >= 0; });
    b.volumeVariation = over([](const Measures& m) { return m.volumeVariation; }, always);
    b.shapedLongNotes = over([](const Measures& m) { return m.shapedLongNotes; }, always);
    b.commandsPerNote = over([](const Measures& m) { return m.commandsPerNote; }, always);
    b.lowShare = over([](const Measures& m) { return m.lowShare; },
                      [](const Measures& m) { return m.hasBass; });
    b.presenceShare = over([](const Measures& m) { return m.presenceShare; }, always);
    b.medianLoop = over([](const Measures& m) { return m.medianLoop; }, always);
    b.levelRange = over([](const Measures& m) { return m.levelRange; }, always);
    b.commonDrumBar = over([](const Measures& m) { return m.commonDrumBar; },
                           [](const Measures& m) { return m.commonDrumBar >= 0; });
    return b;
}

// Each histogram holds shares summing to 1 when the lead moved, so a pair's L1 distance lies
// between 0 and 2. For example, one song that only steps up a semitone and another that only
// repeats are 2 apart. Pairs missing a histogram are skipped, and no pairs give 0.
double profileDistance(const std::vector<Measures>& songs) {
    double sum = 0;
    int pairs = 0;
    for (std::size_t a = 0; a < songs.size(); ++a) {
        for (std::size_t b = a + 1; b < songs.size(); ++b) {
            if (songs[a].intervals.empty() || songs[b].intervals.empty()) continue;
            double d = 0;
            for (std::size_t k = 0; k < songs[a].intervals.size(); ++k)
                d += std::fabs(songs[a].intervals[k] - songs[b].intervals[k]);
            sum += d;
            ++pairs;
        }
    }
    return pairs ? sum / pairs : 0;
}

} // namespace music
