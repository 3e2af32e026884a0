#pragma once
// What every module image must be: its stored length and its header, and where the images that
// are cut short end. The composer fits each song to these numbers exactly.
#include <array>
#include <cstdint>

namespace songgen {

struct ImageFacts {
    int image; // 1..27; 0 is the Java build's image
    std::uint32_t bytes;
    int channels;
    int patterns;
    int instruments; // as the header declares them
    int songLength;
    int restart;
    int speed;
    int bpm;
    bool linear;
    int presentInstruments = -1; // whole instruments stored, when the image is cut short
    int bytesIntoNextInstrument = 0;
    int trailingBytes = 0; // bytes after the XM structure
};

inline constexpr std::array<ImageFacts, 28> bankFacts{{
    {1, 23924, 8, 7, 21, 8, 0, 8, 140, true},
    {2, 45056, 30, 8, 128, 10, 0, 6, 127, true, 27},
    {3, 49547, 12, 20, 56, 20, 0, 3, 138, true},
    {4, 12402, 4, 8, 31, 12, 0, 6, 125, false},
    {5, 10253, 4, 7, 11, 14, 0, 9, 125, true},
    {6, 119074, 16, 32, 10, 32, 0, 3, 150, true},
    {7, 15546, 10, 16, 22, 8, 0, 4, 100, true, 5, 3},
    {8, 42460, 8, 27, 19, 26, 0, 4, 125, true},
    {9, 26104, 12, 17, 10, 21, 4, 4, 125, true},
    {10, 46589, 10, 20, 23, 20, 0, 4, 169, true, -1, 0, 2},
    {11, 8462, 4, 12, 8, 40, 0, 7, 120, true},
    {12, 30111, 13, 13, 24, 15, 1, 4, 163, true},
    {13, 33590, 10, 11, 15, 15, 0, 4, 125, true},
    {14, 135244, 32, 31, 24, 28, 0, 4, 132, true},
    {15, 154296, 4, 36, 31, 54, 0, 6, 125, false, 29},
    {16, 36222, 14, 9, 15, 10, 2, 3, 116, true},
    {17, 26503, 12, 11, 11, 19, 0, 6, 125, true},
    {18, 43711, 4, 7, 31, 8, 0, 6, 125, false},
    {19, 37818, 4, 12, 31, 15, 0, 6, 125, false, 14},
    {20, 117163, 4, 23, 31, 24, 0, 6, 125, false, 17},
    {21, 69486, 4, 17, 31, 17, 0, 6, 125, false, 14},
    {22, 35651, 14, 8, 16, 8, 0, 6, 125, true},
    {23, 97947, 10, 42, 14, 64, 0, 3, 112, true},
    {24, 35651, 14, 8, 16, 8, 0, 6, 125, true},
    {25, 20854, 8, 7, 4, 8, 0, 6, 125, true},
    {26, 3258, 4, 9, 5, 20, 0, 12, 150, true},
    {27, 98030, 4, 21, 31, 24, 0, 6, 125, false},
    {0, 15888, 16, 11, 21, 11, 0, 6, 125, true, -1, 0, 78},
}};

inline const ImageFacts& factsOf(int image) {
    for (const ImageFacts& f : bankFacts)
        if (f.image == image) return f;
    return bankFacts[0];
}

} // namespace songgen
