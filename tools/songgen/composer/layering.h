#pragma once
// Layers: a section whose parts enter one at a time (a progressive build: the pad, then the
// arpeggio, the kick, the bass...) or leave one at a time (an outro that strips back to the pad
// the song began with). The section names its parts in the order they enter; each pattern plays
// as many of them as its place in the section gives it, and the parts not yet (or no longer)
// playing are taken out of the pattern once it is written.
#include "pattern.h"

#include <string>
#include <vector>

namespace songgen {

// The parts a layer list names: "pad" the held chords, "arp" the broken chords, "kick", "snare"
// (with the toms) and "hats" (with the cymbals) the kit's voices, "bass", "lead" the tune's
// channel with its echo and second voice.
enum class Layer { Pad, Arp, Kick, Snare, Hats, Bass, Lead };

// "pad arp kick" as layers, in order; an unknown name throws.
std::vector<Layer> layersOf(const std::string& names);

// How many of a section's `count` layers its pattern `part` plays: with `every` above 0 the
// first layer plays alone at the start and one more enters every `every` patterns; below 0 all
// play at the start and one leaves, the last to enter first, every −`every` patterns until the
// first is left alone; 0: all of them throughout.
int layersPlaying(int count, int every, int part);

// Where each part sits in a pattern: the channels it owns, and the drum instruments it owns on
// the drum channels.
struct LayerPlaces {
    std::vector<int> pad, arp, bass, lead;
    std::vector<int> drumChannels;
    std::vector<int> kick, snare, hats; // instruments
};

// Clears from the pattern every part the first `playing` of `layers` leave out.
void keepLayers(Writer& w, const LayerPlaces& places, const std::vector<Layer>& layers,
                int playing);

} // namespace songgen
