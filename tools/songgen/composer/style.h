#pragma once
// What a style means to the composer: its metre and pattern length, its groove and bass by
// energy, how chords are comped, how its tunes move and how its lead is played.
#include "composer/description.h"
#include "groove.h"
#include "parts.h"

#include <array>
#include <string>
#include <vector>

namespace songgen {

enum class Comp {
    Arpeggio,  // one channel of tracker arpeggio on the chord root
    Held,      // voiced chords held through each change
    Rhythm,    // voiced chords struck on the style's comp rhythm
    Broken,    // broken chords, one tone per step
    ChordHits, // whole-chord samples on one channel, on the comp rhythm (Timbre::Stab, ChoirChords)
    OomPah, // the waltz's pah-pah: the chord struck on beats two and three (composer/oom_pah.cpp)
    Strum,  // chord samples struck on the comp rhythm, up-strums softer (sample offset)
};

struct StyleRules {
    Grid grid;
    int barsPerPattern = 4;
    bool amiga = false;      // Amiga frequency table: finetunes in steps of 16
    bool sixteenBit = true;  // pitched samples
    double drumRate = 22050; //
    bool drums = true;       //
    Groove groove = Groove::Backbeat;
    std::array<BassStyle, 5> bass{}; // by energy 0..4
    int bassLow = 31;
    Comp comp = Comp::Held;
    std::string compRhythm; // one bar, as drumBars reads it
    // The comp rhythm by energy 0..4 where one is given; empty: compRhythm.
    std::array<std::string, 5> compRhythms{};
    int chordLow = 55, chordHigh = 72;
    MelodySpec melody; // its form and density are set per section
    // Lead: a square-wave vibrato trill on long notes and a fade before their end (chip), or
    // the melody engine's sung vibrato, glides and fades.
    bool trills = false;
    // Global volume of a section by energy 0..4: the energy plan's level.
    std::array<int, 5> levels{44, 38, 54, 64, 64};
    // Hats between the beats this many ticks late, those on the beat cut short; 0: straight.
    int swingTicks = 0;
    // Comped chords drift across the stereo field (panning slides).
    bool panDrift = false;
    // Soft backbeat hits that move from pattern to pattern (composer/ghosts.h).
    bool movingGhosts = false;
    // The lead echoed on a channel of its own, where the channels allow; false: that channel
    // holds pads instead.
    bool echo = true;
    // The bass plays an acid phrase (composer/acid.h) instead of the energy's bass style.
    bool acidBass = false;
    // Comped chords cut this many ticks into each hit (ECx); 0: they ring.
    int chordCut = 0;
    // In builds the chords retrigger faster and fade (Rxy) under a riser.
    bool buildRetrigger = false;
    // Breakdowns gate their chords in sixteenths (tremor); builds swell them (volume slides up).
    bool gateBreakdowns = false;
    bool swellBuilds = false;
    // Comped chords cut this many ticks into each stab (ECx): chopped chords. 0: held.
    int compCut = 0;
    // The echo of the lead sits here in the stereo field (8xx on its notes); -1: where the
    // lead sits.
    int echoPanning = -1;
    // Every lead note of a beat or longer that the tune leaves plain gets this vibrato (4xy)
    // from halfway in: a lead that sings through its long notes. 0: only the tune's own.
    int leadVibrato = 0;
    // A build's last beat rattles with a multi-retrigger that swells (Rxy) instead of E9x.
    bool swellingRetrig = false;
    // Volume of held or comped chords where the song is up (energy 2 and more); NoVolume: the
    // sample's own.
    int compVolume = NoVolume;
    // The bass rings into its next note (its envelope ends it) instead of a key-off.
    bool bassRings = false;
    // Chip leads: notes of a beat or so get an octave flick of tracker arpeggio (0xy).
    bool flicks = false;
    // How a lead note ends: a key-off, or left to ring (struck tones).
    Release leadRelease = Release::KeyOff;
    // How much busier than its energy the drums play (0..2): busy styles thicken their hats.
    int grooveLift = 0;
    // Drum channels (0: one on four channels, two on more); a third carries the feet.
    int drumChannels = 0;
    // Ride, brushes and feet instead of the groove (composer/swing_drums.cpp).
    bool swingKit = false;
    // Comping figures, one bar each, chosen bar by bar (composer/comping.cpp); empty: the one
    // comp rhythm.
    std::vector<std::string> compFigures;
    // The lead falls off its long notes (fine portamento down and a fading volume).
    bool falls = false;
    // A doubling counter voice is tuned this much sharp (E5x) so the two shimmer.
    int doublingFinetune = 0;
    int doublingInterval = 12; // semitones above the lead
    // One bar of bass as chord degrees (composer/bass_figure.h), played at every energy instead
    // of the bass styles; empty: the bass styles.
    std::string bassFigure;
    // Chord voices strummed this many ticks apart (note delay); 0: struck together.
    int strumTicks = 0;
    // The echo plays from this energy up (0: everywhere), a colour kept for the livelier sections.
    int echoFrom = 0;
    // The pad's range (0: five below the chords to seven above them).
    int padLow = 0, padHigh = 0;
    // Blue notes: a long minor third (of the key) is bent up a little (fine portamento up).
    bool bends = false;
    // The lead's glides slide in the volume column (Fx) and carry on sliding, fading, on the
    // next row (5xy), as a harp player scoops into a note.
    bool columnSlides = false;
    // The pad's rotating speaker in the intro: tremolo (effect 7) through its top voice.
    std::uint8_t padTremolo = 0;
    // The counter voice plays plain, leaving the vibrato, glides and fades to the lead.
    bool plainCounter = false;
    // Channels per voice: the lead, each chord voice and each pad voice doubled on this many
    // channels, nudged apart (composer/unison.h); 1: one channel each.
    int unison = 1;
    // The lead's echo on two channels panned to either side.
    bool stereoEcho = false;
    // The bass cut short on its last row (ECx) instead of keyed off, in choruses and drops.
    bool bassCut = false;
    // Note volumes: the chords in quiet sections and elsewhere (NoVolume: at their sample's
    // volume, or the comp rhythm's accents at full), and the pads (8 less in quiet sections).
    int quietChordVolume = 30;
    int chordVolume = NoVolume;
    int padVolume = 30;
    // Toms that fall in pitch through a fill (portamento down, 2xx); 0: they hold their pitch.
    int tomPortaDown = 0;
    // Long lead notes fade while their vibrato goes on (6xy over their last quarter).
    bool vibratoFades = false;
    // Legato steps of up to four semitones are glided into (3xx at this speed, then 5x1: the
    // glide goes on as the note eases off); 0: notes are struck.
    int legatoGlide = 0;
    // Most volume of the pads held on the channels left over.
    int padCeiling = 64;
    // Breakdowns strip the kit to soft off-beat hats instead of a thinner groove.
    bool bareBreakdowns = false;
    // Held lead notes: a vibrato set from the volume column that then fades with the note
    // (6xy), as a calliope's or music box's held note trembles and dies.
    bool fadingVibrato = false;
    // The choruses' own groove (a Groove value); −1: the style's groove throughout.
    int chorusGroove = -1;
    // More than 0: bass notes are cut this many ticks in (a slapped, damped bass).
    int bassCutTicks = 0;
    // The scale the tunes move in, as semitones above the tonic; empty: the song's key.
    std::vector<int> tuneSteps{};
    // Pads let go half a beat before each change (key-off effect) and, from verse energy up,
    // re-enter part-way into their swell (envelope position), so the changes breathe.
    bool padBreathes = false;
    // The band's sections seated, in order, on the channels left over before the pads take the
    // rest (composer/band.h); empty: pads only.
    std::vector<Desk> band{};
    // A counter voice under the tune in choruses; false: a lone lead, the counter's channel
    // left to the pads.
    bool counterVoice = true;
    // Breakdowns scatter stuttering glitches (retriggered hits, E9x) over their off-beat hats.
    bool glitchBreakdowns = false;
    // A roll of hats retriggering faster (Rxy) leads into every chorus and drop.
    bool hatRolls = false;
    // Layered sections vary their kick-only bars: ghost kicks, an open hat, a tom fill
    // (composer/layer_fills.h).
    bool layerFills = false;
    // Jazz-funk phrasing of the tunes (composer/jazz_line.h): how often a note on the beat is
    // approached from a semitone away, and how often a note of a beat or more is pushed off
    // the beat in repeated stabs; 0: as the melody wrote them.
    double approachNotes = 0;
    double pushedRepeats = 0;
    // Intros and breakdowns: the pads swell into each chord (volume-column slides up).
    bool swellingPads = false;
};

const StyleRules& rulesOf(Style style);

// Each style's rules, one file each under composer/styles/.
StyleRules chipPopRules();
StyleRules synthwaveRules();
StyleRules drumAndBassRules();
StyleRules deepHouseRules();
StyleRules technoRules();
StyleRules ambientTranceRules();
StyleRules synthPopRules();
StyleRules chiptuneRules();
StyleRules lullabyRules();
StyleRules swingRules();
StyleRules bossaRules();
StyleRules bluesRules();
StyleRules upliftingTranceRules();
StyleRules waltzRules();
StyleRules folkRules();
StyleRules funkRules();
StyleRules tripHopRules();
StyleRules marchRules();
StyleRules nuDiscoRules();
StyleRules loFiRules();
StyleRules orchestralRules();
StyleRules progressiveRules();
StyleRules jazzFunkRules();

// The energy of a kind of section: 0 bare, 1 quiet, 2 a verse, 3 a chorus, 4 the peak.
int energyOf(Kind kind);

} // namespace songgen
