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
    Chiptune,  // four-channel game music: two-bar patterns, octave bass, arpeggio flicks
    Lullaby,   // 6/8 music box over tracker-arpeggio chords, a soft kick and shaker
    Waltz,     // 3/4 fairground: oom on one, pah-pah on two and three, a music box singing
};

// What a section does in the song. Its kind sets its energy (which parts play, the groove
// variant, the level) and what happens at its edges (a crash in, a fill or a build out).
enum class Kind { Intro, Verse, PreChorus, Chorus, Bridge, Breakdown, Build, Solo, Outro };

enum class Role; // below: which part a sound plays

struct Section {
    std::string name;   // how the form names it
    Kind kind;          //
    std::string chords; // one token per bar; the section is as many bars long
    // The lead's tune over the section, as a motif form ("A A' A c"); "=name" quotes the tune
    // of that section slowed down; empty: no lead.
    std::string tune;
    // A break where the talker (Role::Talker) takes the lead's channel: bleeps sliding up and
    // down (composer/talk.cpp).
    bool talk = false;
    // The band stops on the section's first chord and the drums play a break alone
    // (composer/drum_break.cpp).
    bool drumBreak = false;
    // The section's last bar slows down (composer/ritardando.cpp).
    bool ritardando = false;
    // Which sound sings the tune: the lead, or another role's sound taking a solo turn.
    Role voice{}; // Role::Lead
    // A section in a key of its own (a minor trio); empty: the song's key.
    std::string key = "";
    Mode mode = Mode::Major;
    // Lead notes in the section's second half swell by this fine volume step (EAx).
    int crescendo = 0;
    // Bass notes eased down by this fine volume step (EBx): the band steps back.
    int bassSofter = 0;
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
};

// Lead: the tune. Counter: a second voice under the tune in choruses. Chords: the comping.
// Pad: held chords on the channels left over. Bells: chord tones ringing in quiet sections.
enum class Role {
    Lead,
    Counter,
    Chords,
    Pad,
    Bass,
    Bells,
    Talker, // a voice that talks in breaks (Section::talk)
};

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
    // More parts this sound's one instrument plays (one triangle for the bass and the chords).
    std::vector<Role> alsoPlays = {};
};

struct DrumSounds {
    KickSpec kick;
    SnareSpec snare;
    double hatDecay = 0.04, hatMetal = 0.3;
    std::uint8_t kickVolume = 64, snareVolume = 52, hatVolume = 34;
    // A crash as long as the bytes left allow; 0 frames: none.
    std::uint32_t crashFrames = 0;
    // A sound chip's noise: the snare and hat are a short loop of noise that their volume
    // envelopes shape (composer/noise_drums.cpp), in a few bytes.
    bool chipNoise = false;
    // No snare: the kit is a kick and the hat (a shaker); the groove's snare hits go to the hat.
    bool hasSnare = true;
    // More than 0: the kick rings as long as the bytes left allow, at least this many frames.
    std::uint32_t kickFrames = 0;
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
    // The last pattern ends by jumping back to the restart position (Bxx).
    bool jumpHome = false;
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
