// Prints the music measures of every image (or the ones named) and of the bank, as the table in
// tools/songgen/README.md:   build/linux/tests/songbank/songbank_measure [IMAGE...]   (0 = Java)
// With --wav MODULE.xm OUT.wav it writes libopenmpt's render of a module (to listen to it, or to
// look at it: sox OUT.wav -n spectrogram -o OUT.png).
#include "images.h"
#include "music_measure.h"

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Share is a fraction: 0.256 prints as "26%".
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

std::string number(double value, const char* format) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Prints one table row. Negative pattern use or common drum bar, or a song with no bass, shows a
// dash; a negative distance leaves the last cell empty, which every image row does.
void row(const std::string& name, const music::Measures& m, double distance) {
    std::printf(
        "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
        name.c_str(), percent(m.semitoneShare).c_str(), percent(m.repeatShare).c_str(),
        percent(m.thirdToFifthShare).c_str(), number(m.distinctPitches, "%.1f").c_str(),
        number(m.newBarsPerMinute, "%.1f").c_str(),
        m.patternUse < 0 ? "—" : number(m.patternUse, "%.2f").c_str(),
        number(m.volumeVariation, "%.2f").c_str(), percent(m.shapedLongNotes).c_str(),
        number(m.commandsPerNote, "%.2f").c_str(), m.hasBass ? percent(m.lowShare).c_str() : "—",
        percent(m.presenceShare).c_str(), number(m.medianLoop, "%.0f").c_str(),
        number(m.levelRange, "%.1f").c_str(),
        m.commonDrumBar < 0 ? "—" : percent(m.commonDrumBar).c_str(),
        distance < 0 ? "" : number(distance, "%.2f").c_str());
}

// Writes value little-endian, lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.put(static_cast<char>((value >> (8 * k)) & 0xFF));
}

// Renders a single pass (repeat count 0) as 16-bit stereo at 44100 Hz, reading blocks until
// libopenmpt returns no frames, then writes the whole thing as one PCM WAV.
int writeWav(const char* modulePath, const char* wavPath) {
    std::ifstream in(modulePath, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::ostringstream log;
    openmpt::module mod(bytes, log);
    // An interpolation filter length of 2 gives libopenmpt's linear interpolation.
    mod.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 2);
    mod.set_repeat_count(0);
    std::vector<std::int16_t> pcm(2 * 4096);
    std::vector<std::int16_t> all;
    for (;;) {
        // n counts stereo frames, so each block adds 2 × n interleaved samples.
        const std::size_t n = mod.read_interleaved_stereo(44100, 4096, pcm.data());
        if (n == 0) break;
        all.insert(all.end(), pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(2 * n));
    }
    std::ofstream out(wavPath, std::ios::binary);
    // Each sample takes 2 bytes; the RIFF size below adds the 36 header bytes that follow the size
    // field.
    const auto data = static_cast<std::uint32_t>(all.size() * 2);
    out.write("RIFF", 4);
    put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    // A 16-byte fmt chunk: format 1 (PCM), 2 channels, 44100 Hz, 176400 bytes a second, 4-byte
    // frames, 16 bits.
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 2, 2);
    put(out, 44100, 4);
    put(out, 44100 * 4, 4);
    put(out, 4, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, data, 4);
    out.write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(data));
    // Returns 1 if any write failed.
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Three modes: --wav with exactly two paths, --profiles with optional images, or plain image
    // numbers for the table.
    if (argc == 4 && !std::strcmp(argv[1], "--wav")) return writeWav(argv[2], argv[3]);
    // --profiles: each song's histogram of lead moves (-12..+12 semitones, in percent) and its
    // mean distance to the other songs, to see which songs move alike.
    const bool profiles = argc > 1 && !std::strcmp(argv[1], "--profiles");
    std::vector<int> which;
    // After --profiles, image numbers start at the second argument.
    for (int k = profiles ? 2 : 1; k < argc; ++k)
        which.push_back(std::atoi(argv[k]));
    if (which.empty())
        for (int image = 1; image <= 28; ++image)
            which.push_back(image == 28 ? 0 : image);
    if (profiles) {
        if (which.empty())
            for (int image = 1; image <= 28; ++image)
                if (image != 24) which.push_back(image == 28 ? 0 : image);
        std::vector<music::Measures> songs;
        // Removes image 24 from a named list too, so the identical image 22 is never compared with
        // itself.
        std::erase(which, 24); // image 24 is image 22 again
        for (const int n : which)
            songs.push_back(music::measure(n, images::read(n), false));
        // Mean distance from each song to every other song; dividing by at least 1 keeps a single
        // song at 0.
        for (std::size_t a = 0; a < songs.size(); ++a) {
            double sum = 0;
            for (std::size_t b = 0; b < songs.size(); ++b)
                if (b != a) sum += music::profileDistance({songs[a], songs[b]});
            std::printf("%4d  mean distance %.2f :", which[a],
                        sum / static_cast<double>(std::max<std::size_t>(songs.size() - 1, 1)));
            // Each bin of the lead-move histogram prints as a whole percent.
            for (const double h : songs[a].intervals)
                std::printf(" %3.0f", 100 * h);
            std::printf("\n");
        }
        std::printf("bank profile distance %.2f\n", music::profileDistance(songs));
        return 0;
    }
    std::printf(
        "| image | semitone steps | repeats | 3rds–5ths | distinct pitches | new bars/min | "
        "patterns used | volume std/mean | shaped long notes | commands/note | "
        "< 150 Hz | 0.8–3 kHz | median loop | level range dB | common drum bar | "
        "profile distance |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<music::Measures> all;
    for (const int n : which) {
        const music::Measures m = music::measure(n, images::read(n));
        std::string name = n ? std::to_string(n) : "Java";
        // The lead channel is shown counting from 1.
        name += " (lead ch " + std::to_string(m.leadChannel + 1) + ")";
        row(name, m, -1);
        if (n != 24) all.push_back(m); // image 24 is image 22 again: one song, counted once
    }
    // Flushes the image rows to stdout before the bank median is computed.
    std::fflush(stdout);
    const music::Measures bank = music::bankMedian(all);
    // The bank row's last cell holds the profile distance over all the songs counted.
    row("bank median", bank, music::profileDistance(all));
    return 0;
}
