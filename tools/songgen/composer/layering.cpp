/*
 * Turns a section's list of layer names into the parts each pattern keeps, then removes the rest
 * from a pattern already written. layersOf parses the names into Layer values in the order they
 * enter. layersPlaying turns a pattern's place in the section into a count of those layers.
 * keepLayers then blanks whole channels for pitched parts past that count, but on the drum
 * channels it clears only the cells whose instrument belongs to a dropped drum part. Because
 * keepLayers only clears cells, it has to run after the pattern is written.
 */
#include "composer/layering.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace songgen {

// Names are split on whitespace, so an empty string or extra spaces give no layers and no error,
// and a repeated name gives a repeated layer.
std::vector<Layer> layersOf(const std::string& names) {
    static const std::pair<const char*, Layer> known[] = {
        {"pad", Layer::Pad},     {"arp", Layer::Arp},   {"kick", Layer::Kick},
        {"snare", Layer::Snare}, {"hats", Layer::Hats}, {"bass", Layer::Bass},
        {"lead", Layer::Lead}};
    std::vector<Layer> layers;
    std::istringstream in(names);
    for (std::string name; in >> name;) {
        const auto found = std::find_if(std::begin(known), std::end(known),
                                        [&](const auto& k) { return name == k.first; });
        if (found == std::end(known))
            throw std::runtime_error("no layer is named \"" + name + "\"");
        layers.push_back(found->second);
    }
    return layers;
}

int layersPlaying(int count, int every, int part) {
    // Example with count 3 and every 4: parts 0–3 play 1, parts 4–7 play 2, and part 8 onward
    // plays all 3. With every −4: parts 0–3 play 3, parts 4–7 play 2, and from part 8 on one
    // plays, never fewer.
    if (every > 0) return std::min(count, 1 + part / every);
    if (every < 0) return std::max(1, count - part / -every);
    return count;
}

void keepLayers(Writer& w, const LayerPlaces& places, const std::vector<Layer>& layers,
                int playing) {
    // A layer missing from the list always plays; a listed layer plays only while its position in
    // the list is below `playing`.
    auto plays = [&](Layer layer) {
        const auto at = std::find(layers.begin(), layers.end(), layer);
        return at == layers.end() || at - layers.begin() < playing;
    };
    auto silence = [&](const std::vector<int>& channels) {
        // A negative channel number means the part has no channel, and the loop skips it.
        for (const int c : channels)
            for (int r = 0; c >= 0 && r < w.rows(); ++r)
                w.at(r, c) = xmw::Cell{};
    };
    if (!plays(Layer::Pad)) silence(places.pad);
    if (!plays(Layer::Arp)) silence(places.arp);
    if (!plays(Layer::Bass)) silence(places.bass);
    if (!plays(Layer::Lead)) silence(places.lead);
    // Drum parts share channels, so their instruments are gathered here and removed cell by cell
    // instead of clearing whole channels.
    std::vector<int> gone;
    for (const auto& [layer, instruments] :
         {std::pair{Layer::Kick, &places.kick}, std::pair{Layer::Snare, &places.snare},
          std::pair{Layer::Hats, &places.hats}})
        if (!plays(layer)) gone.insert(gone.end(), instruments->begin(), instruments->end());
    for (const int c : places.drumChannels) {
        for (int r = 0; c >= 0 && r < w.rows(); ++r) {
            const xmw::Cell cell = w.at(r, c);
            // Cells with instrument 0 are always kept, even when 0 appears among a dropped part's
            // instruments.
            if (cell.instrument != 0 &&
                std::find(gone.begin(), gone.end(), cell.instrument) != gone.end())
                w.at(r, c) = xmw::Cell{};
        }
    }
}

} // namespace songgen
