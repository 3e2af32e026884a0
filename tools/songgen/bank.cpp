/*
 * Maps image numbers to the functions that compose their songs, then composes or builds those
 * images. Each song gets the facts for its own entry's image number before use. composeImage
 * returns the first matching entry's song, or a default Song when none matches. buildBank walks
 * the whole table in order, optionally filtered to one image, and turns each song into a file with
 * its path, bytes, info and effects used.
 */
#include "bank.h"

#include "songs.h"
#include "usage.h"

#include <cstdio>

namespace songgen {

namespace {

struct Entry {
    int image;
    Song (*compose)();
};

// Images 22 and 24 hold the same song.
const Entry entries[] = {
    {1, song01},  {2, song02},  {3, song03},  {4, song04},   {5, song05},  {6, song06},
    {7, song07},  {8, song08},  {9, song09},  {10, song10},  {11, song11}, {12, song12},
    {13, song13}, {14, song14}, {15, song15}, {16, song16},  {17, song17}, {18, song18},
    {19, song19}, {20, song20}, {21, song21}, {22, song22},  {23, song23}, {24, song22},
    {25, song25}, {26, song26}, {27, song27}, {0, songJava},
};

// Image 0 gets the Java path; others are zero-padded to two digits, so 7 gives
// songbank/data/image07.xm.
std::string pathOf(int image) {
    if (image == 0) return "java/data/module.xm";
    char name[64];
    std::snprintf(name, sizeof name, "songbank/data/image%02d.xm", image);
    return name;
}

} // namespace

Song composeImage(int image) {
    for (const Entry& e : entries) {
        if (e.image != image) continue;
        Song song = e.compose();
        // Facts follow the entry's image, so image 24 keeps its own facts while sharing song22.
        song.facts = factsOf(e.image);
        return song;
    }
    return Song{};
}

std::vector<BankFile> buildBank(int only) {
    std::vector<BankFile> files;
    for (const Entry& e : entries) {
        // A negative `only` keeps every entry; an image with no entry yields an empty vector.
        if (only >= 0 && e.image != only) continue;
        Song song = e.compose();
        song.facts = factsOf(e.image);
        BankFile f;
        f.path = pathOf(e.image);
        f.image = e.image;
        f.bytes = buildImage(song);
        f.info = song.info;
        f.effects = effectsUsed(song.module);
        files.push_back(std::move(f));
    }
    return files;
}

} // namespace songgen
