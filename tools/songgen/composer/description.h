#pragma once
// A song as its composer reads it: key, style, the sections with their chords, energy and tune,
// the order they play in, and the sounds. The shared composer (compose.h) turns it into a module;
// the style's rules (style.h) decide the groove, the bass, the comping and how the tune moves.
#include "drum_sounds.h"
#include "harmony.h"
#include "presets.h"
#include "song.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace songgen {

enum class Style {
    ChipPop,   // square waves, tracker-arpeggio chords, leaps through the chord
    Synthwave, // backbeat, octave eighths in the bass, pads under a singing saw
    Swing,     // medium swing jazz: ride and brushes, walking bass, comping piano, horns
    Bossa,     // bossa nova: rim clave and shaker, strummed nylon, a bass in root and fifth
    Blues,     // shuffle blues: triplet shuffle, walking bass, e-piano and organ, a bent harp
};

// What a section does in the song. Its kind sets its energy (which parts play, the groove
// variant, the level) and what happens at its edges (a crash in, a fill or a build out).
enum class Kind { Intro, Verse, PreChorus, Chorus, Bridge, Breakdown, Build, Solo, Outro };

struct Section {
    std::string name;   // how the form names it
    Kind kind;          //
    std::string chords; // one token per bar; the section is as many bars long
    // The lead's tune over the section, as a motif form ("A A' A c"); "=name" quotes the tune
    // of that section slowed down; empty: no lead.
    std::string tune;
    // The counter sound doubles the tune an octave up, quietly (a horn section in unison).
    bool doubled = false;
    // A tag: the section's last pattern plays its first `tagBars` bars `tagTimes` more times.
    int tagBars = 0, tagTimes = 0;
    // The tune's range and density where they differ from the style's (0: the style's).
    int low = 0, high = 0;
    double density = 0;
    int touch = 0; // the tune's mean note volume (0: the melody's own)
};

// One pitched sound of the song.
enum class Timbre {
    Square,    // chip square (lead or bass)
    Pulse,     // chip pulse
    Triangle,  // chip triangle
    Saw,       // detuned saw lead
    Flute,     //
    MusicBox,  //
    Bell,      //
    EPiano,    //
    Pluck,     //
    SynthBass, //
    SubBass,   //
    Finger,    // finger bass
    Pad,       // a chord pad, one sample per chord
    Strings,   //
    Piano,     // struck strings
    Reed,      // a breathy reed (tenor saxophone), its vibrato slow to start
    Nylon,     // a nylon-string guitar, no loop: elastic, it rings as long as the bytes allow
    SoftPad,   // one soft triangle voice with a slow attack, held under everything
    Organ,     // a drawbar organ
};

// Lead: the tune. Counter: a second voice under the tune in choruses. Chords: the comping.
// Pad: held chords on the channels left over. Bells: chord tones ringing in quiet sections.
// Solo: plays the tune of solo sections on the lead's channel, instead of the lead.
enum class Role { Lead, Counter, Chords, Pad, Bass, Bells, Solo };

struct Sound {
    Role role;
    Timbre timbre;
    ToneLook look;
    int panning = 128;
    double decay = 1.0; // struck and plucked tones: seconds; leads: their brightness
    // More than 0: the sample is rebuilt at whatever length the image's bytes leave for it, at
    // least this many frames (a longer attack, a longer loop).
    std::uint32_t elasticFrames = 0;
    double elasticWeight = 1.0;
    // A sound no timbre describes: built by this instead (its role still places it).
    std::function<xmw::Instrument(const Target&, Rng&)> build = nullptr;
    // More than 0: a motor's tremolo (effect 7, this parameter) through its held notes.
    std::uint8_t tremolo = 0;
    int pitch = 60; // struck strings (piano): the note the sample is built at
};

struct DrumSounds {
    KickSpec kick;
    SnareSpec snare;
    double hatDecay = 0.04, hatMetal = 0.3;
    std::uint8_t kickVolume = 64, snareVolume = 52, hatVolume = 34;
    // A crash as long as the bytes left allow; 0 frames: none.
    std::uint32_t crashFrames = 0;
    // The cymbal's colour: a crash by default; a darker one with more bell is a ride.
    double crashBrightness = 0.6, crashBell = 0.0;
    std::uint8_t crashVolume = 40;
    int crashPanning = 160;
    // Latin kits: the snare is a rim click, the hat a shaker; a hand drum (bongo) tuned to
    // handDrumHz (0: none) plays on a drum channel of its own and takes the fills.
    bool rimSnare = false, shaker = false;
    double handDrumHz = 0, handDrumDecay = 0.12;
    std::uint8_t handDrumVolume = 36;
    // The kick, snare and hat as three samples of one instrument (kick from C-4, snare from
    // D-4, hat from F#4), as small modules keep their kit.
    bool oneInstrument = false;
    std::uint8_t kitVolume = 60;
};

struct SongDescription {
    int image = 0;
    SongInfo info;
    const char* key = "C"; // tonic, "Bb"
    Mode mode = Mode::Major;
    Style style = Style::Synthwave;
    std::vector<Sound> sounds;
    DrumSounds drums;
    std::vector<Section> sections;
    // Section names in playing order. A section that returns comes back as a variant while the
    // image has patterns to spare.
    std::vector<std::string> form;
    std::uint64_t seed = 1;
    double mixGain = 1.0; // measured: brings the song to the bank's loudness
};

} // namespace songgen

namespace songgen {

// A description of the song for an image, to be filled in.
inline SongDescription describe(int image, SongInfo info) {
    SongDescription d;
    d.image = image;
    d.info = std::move(info);
    return d;
}

} // namespace songgen
