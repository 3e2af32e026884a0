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
    Folk,      // strummed guitar, a walking-pace backbeat with shaker, a plain singing tune
    Funk,      // sixteenth-note bass and guitar chops, horn stabs, a syncopated chromatic tune
    TripHop,   // slow heavy broken beat, a sub bass, dark keys, a pad that breathes, a lone lead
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
    // The sound (by its look's name) that plays the lead channel here; empty: the Lead. With no
    // tune, it plays the section's chords broken.
    std::string voice = {};
    // The sound that holds the chords' roots on the bass channel here (a drone); empty: the Bass.
    std::string bassVoice = {};
    // The section fades in from near silence (global volume) and is heard once, before the
    // song's restart point.
    bool fadeIn = false;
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
    Strum,     // a strummed guitar chord in one sample (Sound::chord: which chord)
    Mandolin,  // a plucked string doubled a few cents apart
    Organ,     // a reed or drawbar organ (a harmonium)
    Brass,     // a brass section (Sound::decay: how many players, 1 or 2)
    PulseLead, // a pulse-wave synth lead, filtered, its width set by Sound::decay
    Muted,     // a palm-muted guitar: root and fifth, short and dry
    Vinyl,     // a record's surface crackle, looped
    Riser,     // a reversed cymbal swelling to its end
};

// Lead: the tune. Counter: a second voice under the tune in choruses. Chords: the comping.
// Pad: held chords on the channels left over. Bells: chord tones ringing in quiet sections.
// Chops: a muted guitar's sixteenth-note chops on a channel of its own. Stabs: a horn
// section's off-beat stabs in the choruses, on two channels of their own.
// Texture: a looped sound under the song on a channel of its own, set going at the start and
// in the quiet sections. Riser: a swell in the last beat of an intro or a breakdown.
enum class Role { Lead, Counter, Chords, Pad, Bass, Bells, Chops, Stabs, Texture, Riser };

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
    ChordKind chord = ChordKind::Major; // Strum: the chord the sample holds
    // More than 0: the instrument's own vibrato (auto-vibrato), depth and rate.
    std::uint8_t vibratoDepth = 0, vibratoRate = 0;
};

struct DrumSounds {
    KickSpec kick;
    SnareSpec snare;
    double hatDecay = 0.04, hatMetal = 0.3;
    std::uint8_t kickVolume = 64, snareVolume = 52, hatVolume = 34;
    // A crash as long as the bytes left allow; 0 frames: none.
    std::uint32_t crashFrames = 0;
    // More than 0: the hats are a shaker with this decay (seconds).
    double shaker = 0;
    // More than 0: a tambourine plays the open hats, and handclaps take the backbeat in the
    // choruses, at these volumes.
    std::uint8_t tambourineVolume = 0, clapVolume = 0;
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
    // The most returning sections that get patterns of their own, where the image's bytes
    // cannot hold a variant for every return; −1: as many as it has patterns for.
    int variants = -1;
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
