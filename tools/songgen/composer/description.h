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

struct StyleRules;

enum class Style {
    ChipPop,         // square waves, tracker-arpeggio chords, leaps through the chord
    Synthwave,       // backbeat, octave eighths in the bass, pads under a singing saw
    DrumAndBass,     // two-step over a chopped break, reese bass, broken chords, a sung lead
    DeepHouse,       // four on the floor, swung hats, off-beat bass, drifting minor-ninth stabs
    Techno,          // four on the floor, an acid bass, chord stabs cut short, risers in builds
    AmbientTrance,   // slow-moving sung chords, an arpeggio drifting across the field, long notes
    SynthPop,        // bright backbeat, syncopated bass, held chords, a pluck and a singing lead
    Chiptune,        // four-channel game music: two-bar patterns, octave bass, arpeggio flicks
    Lullaby,         // 6/8 music box over tracker-arpeggio chords, a soft kick and shaker
    Swing,           // medium swing jazz: ride and brushes, walking bass, comping piano, horns
    Bossa,           // bossa nova: rim clave and shaker, strummed nylon, a bass in root and fifth
    Blues,           // shuffle blues: triplet shuffle, walking bass, e-piano and organ, a bent harp
    UpliftingTrance, // a supersaw built from channels, stereo echoes, a hammering hook
    Waltz,           // 3/4 fairground: oom on one, pah-pah on two and three, a music box singing
    Folk,            // strummed guitar, a walking-pace backbeat with shaker, a plain singing tune
    Funk,       // sixteenth-note bass and guitar chops, horn stabs, a syncopated chromatic tune
    TripHop,    // slow heavy broken beat, a sub bass, dark keys, a pad that breathes, a lone lead
    March,      // chip-pop march: fanfare tunes, a tuba bass and its octave, brass afterbeats
    NuDisco,    // four on the floor, an octave bass, guitar chops, string stabs, an arpeggio
    LoFi,       // lo-fi hip hop: dusty swung boom-bap, late-strummed e-piano sevenths, a lone lead
    Orchestral, // strings, choir, horns, piano, harp, celesta, timpani: tunes leap through chords
    // Progressive: layers entering one by one, an arpeggio opening up, glitches in breakdowns.
    Progressive,
    JazzFunk, // broken beat, sixteenth-note bass, seventh chords in single samples, horn phrasing
};

// What a section does in the song. Its kind sets its energy (which parts play, the groove
// variant, the level) and what happens at its edges (a crash in, a fill or a build out).
enum class Kind { Intro, Verse, PreChorus, Chorus, Bridge, Breakdown, Build, Solo, Outro, Drop };

enum class Role; // below: which part a sound plays

struct Section {
    std::string name;   // how the form names it
    Kind kind;          //
    std::string chords; // one token per bar; the section is as many bars long
    // The lead's tune over the section, as a motif form ("A A' A c"); "=name" quotes the tune
    // of that section slowed down; "^name" that section's tune lifted into this section's key
    // (a key change: the chorus again a tone higher); empty: no lead.
    std::string tune;
    // The last bar winds down like a stopping tape: drums silent, everything sliding down.
    bool tapeStop = false;
    // The last beat of every other bar held by a pattern delay.
    bool stutter = false;
    // The section plays at half speed (set speed, restored by the section after it).
    bool halfSpeed = false;
    // Rows the section's first row is held (pattern delay): a held beat before a drop.
    int held = 0;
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
    // The counter sound doubles the tune an octave up, quietly (a horn section in unison).
    bool doubled = false;
    // A tag: the section's last pattern plays its first `tagBars` bars `tagTimes` more times.
    int tagBars = 0, tagTimes = 0;
    // The tune's range and density where they differ from the style's (0: the style's).
    int low = 0, high = 0;
    double density = 0;
    int touch = 0; // the tune's mean note volume (0: the melody's own)
    // A section in a key of its own (a minor trio); empty: the song's key.
    std::string key = "";
    Mode mode = Mode::Major;
    // Lead notes in the section's second half swell by this fine volume step (EAx).
    int crescendo = 0;
    // Bass notes eased down by this fine volume step (EBx): the band steps back.
    int bassSofter = 0;
    // The sound (by its look's name) that plays the lead channel here; empty: the Lead. With no
    // tune, it plays the section's chords broken.
    std::string voiceName = {};
    // The sound that holds the chords' roots on the bass channel here (a drone); empty: the Bass.
    std::string bassVoice = {};
    // The section fades in from near silence (global volume) and is heard once, before the
    // song's restart point.
    bool fadeIn = false;
    // The section's last two bars fade the whole band (global volume slides).
    bool fadeOut = false;
    // The sound (by its look's name) whose whole chords play the chords here: a set of chord
    // samples (Timbre::ChordPad) or the strummed guitars (Timbre::Strum); empty: the style's
    // comping. A song with many chord colours changes them from section to section.
    std::string chordVoice = {};
    // One bar of rhythm (as drumBars reads it) the chord voice strikes on; empty: held.
    std::string chordRhythm = {};
    // The parts that play, in the order they enter ("pad arp kick bass hats snare lead", see
    // composer/layering.h); empty: every part the section's kind brings.
    std::string layers = {};
    // Above 0: the layers enter one at a time, one more every this many patterns; below 0:
    // they leave one at a time, the last first, until the first is left; 0: all play.
    int layerEvery = 0;
    // The most returns of this section that get patterns of their own (variants) while the
    // image has patterns to spare; later returns replay the last. −1: as many as there are.
    int variants = -1;
    // The section's last bar is cut short by this many beats (a pattern break): the next
    // section comes in early.
    int dropBeats = 0;
    // Bars of its tune a return keeps before it answers anew; 0: the first half.
    int keepBars = 0;
};

// One pitched sound of the song.
enum class Timbre {
    Square,      // chip square (lead or bass)
    Pulse,       // chip pulse
    Triangle,    // chip triangle
    Saw,         // detuned saw lead
    Flute,       //
    MusicBox,    //
    Bell,        //
    EPiano,      //
    Pluck,       //
    SynthBass,   //
    SubBass,     //
    Finger,      // finger bass
    Pad,         // a chord pad, one sample per chord
    Strings,     //
    Stab,        // whole chords in one sample each (minor, major), a filter closing fast
    ChoirChords, // whole sung chords in one sample each (minor, major), held
    Piano,       // struck strings
    Reed,        // a breathy reed (tenor saxophone), its vibrato slow to start
    Nylon,       // a nylon-string guitar, no loop: elastic, it rings as long as the bytes allow
    SoftPad,     // one soft triangle voice with a slow attack, held under everything
    Organ,       // a drawbar organ
    ChordPad,    // whole chords in one sample each (minor, major, sus4): chords on one channel
    Strum,       // a strummed guitar chord in one sample (Sound::chord: which chord)
    Mandolin,    // a plucked string doubled a few cents apart
    Brass,       // a brass section (Sound::decay: how many players, 1 or 2)
    PulseLead,   // a pulse-wave synth lead, filtered, its width set by Sound::decay
    Muted,       // a palm-muted guitar: root and fifth, short and dry
    Vinyl,       // a record's surface crackle, looped
    Riser,       // a reversed cymbal swelling to its end
    TapePad,     // whole chords in one sample each (minor seventh, major seventh, major), ping-pong
                 // loops, held on one pad channel and wobbling like old tape (composer/tape_pad.h)
    Opening,     // a saw whose filter opens over the whole sample: later starts sound brighter
    ChordKeys,   // an electric piano's seventh chords, one sample each (maj7, m7, 7): chords
};

// Lead: the tune. Counter: a second voice under the tune in choruses. Chords: the comping.
// Pad: held chords on the channels left over. Bells: chord tones ringing in quiet sections.
// Chops: a long sound played in short hits started at other places in it (sample offset).
// LeadArp: broken chords on the lead's channel where a section has no tune, drifting across the
// field. Arp: broken chords on the first channel left over. Talker: a voice that talks in breaks
// (Section::talk). Solo: plays the tune of solo sections on the lead's channel, instead of the
// lead.
// GuitarChops: a muted guitar's sixteenth-note chops on a channel of its own. Stabs: a horn
// section's off-beat stabs in the choruses, on two channels of their own. Texture: a looped
// sound under the song on a channel of its own, set going at the start and in the quiet
// sections. Swell: a reversed cymbal swelling into the last beat of an intro or a breakdown.
enum class Role {
    Lead,
    Counter,
    Chords,
    Pad,
    Bass,
    Bells,
    Chops,
    LeadArp,
    Arp,
    Talker,
    Solo,
    GuitarChops,
    Stabs,
    Texture,
    Swell,
    Band, // plays the band section its `desk` names (composer/band.h)
};

// The band's sections that big songs seat on their channels left over (composer/band.h): the
// bass doubled an octave up, an echo of the chords, a brass section, zaps diving into the peaks;
// an orchestra's string divisi, cellos, horns, timpani, a pulsing ostinato, piano, harp, celesta
// with its echo, a sub bass under the basses and a glass pad on the chords' fifths.
enum class Desk {
    None,
    BassOctave,
    ChordEcho,
    Fanfare,
    Dive,
    Divisi,
    Cellos,
    Horns,
    Timpani,
    Ostinato,
    Piano,
    Harp,
    Celesta,
    Sub,
    Glass,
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
    // Whole chords (Stab, ChoirChords) sway slowly from side to side (a looping panning envelope).
    bool sway = false;
    // The same instrument also plays the chords (a song short of instruments).
    bool alsoChords = false;
    // More parts this sound's one instrument plays (one triangle for the bass and the chords).
    std::vector<Role> alsoPlays = {};
    // More than 0: a motor's tremolo (effect 7, this parameter) through its held notes.
    std::uint8_t tremolo = 0;
    int pitch = 60;                     // struck strings (piano): the note the sample is built at
    ChordKind chord = ChordKind::Major; // Strum: the chord the sample holds
    // More than 0: the instrument's own vibrato (auto-vibrato), depth and rate.
    std::uint8_t vibratoDepth = 0, vibratoRate = 0;
    // Role::Band: which section of the band this sound plays.
    Desk desk = Desk::None;
    // Saw: the oscillators of its ensemble; 1: one saw (with a quieter partner where its look's
    // loop allows), a single cycle where the bytes are few.
    int voices = 3;
};

struct DrumSounds {
    KickSpec kick;
    SnareSpec snare;
    double hatDecay = 0.04, hatMetal = 0.3;
    std::uint8_t kickVolume = 64, snareVolume = 52, hatVolume = 34;
    // A crash as long as the bytes left allow; 0 frames: none.
    std::uint32_t crashFrames = 0;
    // A bar of break in one sample on a channel of its own, chopped by sample offset.
    bool breakbeat = false;
    bool clap = false;    // the backbeat is a clap, not a snare
    bool cowbell = false; // a cowbell ticking where the groove has percussion
    // A riser climbing through builds as long as the bytes allow; 0 frames: none.
    std::uint32_t riserFrames = 0;
    std::uint8_t breakVolume = 50;
    // Kick, snare, hat and open hat as one instrument, each on notes of its own.
    bool oneInstrument = false;
    // A sound chip's noise: the snare and hat are a short loop of noise that their volume
    // envelopes shape (composer/noise_drums.cpp), in a few bytes.
    bool chipNoise = false;
    // No snare: the kit is a kick and the hat (a shaker); the groove's snare hits go to the hat.
    bool hasSnare = true;
    // More than 0: the kick rings as long as the bytes left allow, at least this many frames.
    std::uint32_t kickFrames = 0;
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
    bool kitOfThree = false;
    std::uint8_t kitVolume = 60;
    // A kick and a looped noise in one instrument (composer/noise_kit.h): the noise plays the
    // snare, toms, crash and hats at pitches of its own and is elastic, at least crashFrames.
    bool kickAndNoise = false;
    // The kit's noise climbs out of the intro and the breakdowns (on the counter voice's channel).
    bool noiseRiser = false;
    // The snare in a big room, gated; toms of their own (else the snare plays them).
    bool gatedSnare = false;
    bool toms = false;
    double tomHz = 90, tomDecay = 0.35;
    // More than 0: the hats are a shaker with this decay (seconds).
    double shakerDecay = 0;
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
    // Most patterns the form may write (returning sections get variants until it is reached), so
    // that a song whose bytes are tight keeps room for its samples; 0: as many as declared.
    int patternBudget = 0;
    // An instrument number kept as an empty sample slot with its loop flag set, which nothing
    // plays (players must cope with it); 0: none.
    int emptyLoopedSlot = 0;
    // The most returning sections that get patterns of their own, where the image's bytes
    // cannot hold a variant for every return; −1: as many as it has patterns for.
    int variants = -1;
    double mixGain = 1.0; // measured: brings the song to the bank's loudness
    // Where the song departs from its style's rules (a finer grid, 8-bit samples...).
    std::function<void(StyleRules&)> adjust = nullptr;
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
