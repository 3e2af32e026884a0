/*
 * Turns a Song into a module image of exactly facts.bytes bytes. Songs register instruments with
 * addInstrument or addElastic; an Elastic entry keeps a function that rebuilds one sample at any
 * frame count. buildImage scales volumes by mixGain, writes section levels, pads the instrument
 * list, and checks the header against the facts. It then sizes the elastic samples in three
 * passes: least lengths, weighted shares of the leftover bytes, and a last correction on one
 * sample. Each pass measures the result with imageOf, and any fact that cannot be met throws
 * std::runtime_error through fail.
 */
#include "song.h"

#include <stdexcept>

namespace songgen {

namespace {

// Rounds v*gain to the nearest integer and clamps it to the tracker volume range 0..64; for
// example 40 at gain 0.564 gives 22.56 + 0.5, truncated to 23.
std::uint8_t scaled(int v, double gain) {
    const int s = static_cast<int>(v * gain + 0.5);
    return static_cast<std::uint8_t>(s < 0 ? 0 : s > 64 ? 64 : s);
}

// The image number and title lead every message, so a failure points at its song.
[[noreturn]] void fail(const Song& song, const std::string& what) {
    throw std::runtime_error("image " + std::to_string(song.facts.image) + " (" + song.info.title +
                             "): " + what);
}

// A negative presentInstruments means every declared instrument is in the image; otherwise the
// image stops inside the instrument data.
bool cutShort(const ImageFacts& f) {
    return f.presentInstruments >= 0 && f.presentInstruments < f.instruments;
}

// The image bytes for the module as it stands.
std::vector<std::uint8_t> imageOf(const Song& song) {
    xmw::Layout layout;
    std::vector<std::uint8_t> bytes = xmw::write(song.module, &layout);
    const ImageFacts& f = song.facts;
    // Keeps bytes up to the start of the first absent instrument plus bytesIntoNextInstrument;
    // with presentInstruments 27 and 10 bytes, the image ends 10 bytes into the 28th instrument.
    if (cutShort(f)) {
        const std::size_t end =
            layout.instrumentStarts[static_cast<std::size_t>(f.presentInstruments)] +
            static_cast<std::size_t>(f.bytesIntoNextInstrument);
        bytes.resize(end);
    }
    // Trailing zeros are added whether or not the image was cut.
    bytes.insert(bytes.end(), static_cast<std::size_t>(f.trailingBytes), 0);
    return bytes;
}

void checkHeader(const Song& song) {
    const ImageFacts& f = song.facts;
    const xmw::Module& m = song.module;
    if (m.channels != f.channels) fail(song, "channel count");
    if (static_cast<int>(m.patterns.size()) != f.patterns)
        fail(song, "pattern count " + std::to_string(m.patterns.size()));
    if (static_cast<int>(m.orders.size()) != f.songLength)
        fail(song, "song length " + std::to_string(m.orders.size()));
    if (m.restart != f.restart || m.speed != f.speed || m.bpm != f.bpm || m.linear != f.linear)
        fail(song, "restart, speed, BPM or frequency table");
    // Each order is a pattern index, so it must be below the pattern count.
    for (std::uint8_t o : m.orders)
        if (o >= m.patterns.size()) fail(song, "order names a missing pattern");
    // Cells name instruments from 1, as addInstrument numbers them, so any number above the
    // present count refers to data the image does not hold.
    const int present = cutShort(f) ? f.presentInstruments : f.instruments;
    for (std::size_t p = 0; p < m.patterns.size(); ++p) {
        for (const xmw::Cell& c : m.patterns[p].cells) {
            if (c.instrument > present)
                fail(song, "pattern " + std::to_string(p) + " uses instrument " +
                               std::to_string(c.instrument));
        }
    }
}

// Bytes per frame, used to turn byte budgets into frame counts.
std::uint32_t unitOf(const xmw::Sample& s) {
    return s.sixteenBit ? 2u : 1u;
}

xmw::Sample& slot(Song& song, const Elastic& e) {
    return song.module.instruments.at(static_cast<std::size_t>(e.instrument))
        .samples.at(static_cast<std::size_t>(e.sample));
}

// Where the bytes go, for the message of a song that does not fit.
std::string budgetOf(const Song& song) {
    // Pattern bytes run from the first pattern to the first instrument, or to the end when there
    // are no instruments; each instrument is then listed by its number from 1 with its size.
    xmw::Layout layout;
    const std::vector<std::uint8_t> bytes = xmw::write(song.module, &layout);
    std::string out =
        " [patterns " +
        std::to_string((layout.instrumentStarts.empty() ? layout.end : layout.instrumentStarts[0]) -
                       layout.patternStarts.front());
    for (std::size_t k = 0; k < layout.instrumentStarts.size(); ++k) {
        const std::size_t end =
            k + 1 < layout.instrumentStarts.size() ? layout.instrumentStarts[k + 1] : layout.end;
        out +=
            ", " + std::to_string(k + 1) + ":" + std::to_string(end - layout.instrumentStarts[k]);
    }
    return out + "]";
}

void remake(Song& song, const Elastic& e, std::uint32_t frames) {
    // The new sample replaces the old one, including its volume, and applyMixGain has already run,
    // so the gain is applied here again to the fresh volume.
    slot(song, e) = e.make(frames);
    slot(song, e).volume = scaled(slot(song, e).volume, song.mixGain);
    if (slot(song, e).frames.size() != frames)
        fail(song, "elastic sample of instrument " + std::to_string(e.instrument + 1) + " has " +
                       std::to_string(slot(song, e).frames.size()) + " frames, not " +
                       std::to_string(frames));
}

} // namespace

int addInstrument(Song& song, xmw::Instrument instrument) {
    song.module.instruments.push_back(std::move(instrument));
    // The new size is the instrument's number from 1.
    return static_cast<int>(song.module.instruments.size());
}

int addElastic(Song& song, xmw::Instrument instrument, int sample,
               std::function<xmw::Sample(std::uint32_t frames)> make, std::uint32_t minFrames,
               double weight) {
    const int number = addInstrument(song, std::move(instrument));
    // Stored 0-based, one below the number returned to the song.
    song.elastic.push_back({number - 1, sample, std::move(make), minFrames, weight});
    return number;
}

// Only header fields come from the facts; patterns, orders and instruments start empty for the
// song to fill.
xmw::Module moduleFor(const ImageFacts& facts, const std::string& title) {
    xmw::Module m;
    m.name = title;
    m.tracker = "Tarvolin songgen";
    m.channels = facts.channels;
    m.restart = static_cast<std::uint16_t>(facts.restart);
    m.linear = facts.linear;
    m.speed = static_cast<std::uint16_t>(facts.speed);
    m.bpm = static_cast<std::uint16_t>(facts.bpm);
    m.orders.clear();
    return m;
}

Song songFor(int image, SongInfo info) {
    Song s;
    s.facts = factsOf(image);
    // The title is read before info is moved into the song.
    s.module = moduleFor(s.facts, info.title);
    s.info = std::move(info);
    return s;
}

namespace {

void applyMixGain(Song& song) {
    const double g = song.mixGain;
    // A gain of exactly 1 leaves every volume as written.
    if (g == 1.0) return;
    for (xmw::Instrument& ins : song.module.instruments)
        for (xmw::Sample& s : ins.samples)
            s.volume = scaled(s.volume, g);
    for (xmw::Pattern& p : song.module.patterns) {
        for (xmw::Cell& c : p.cells) {
            // Volume-column values 0x10..0x50 set volume 0..64, so the offset is scaled; 0x50 at
            // gain 0.5 becomes 0x10 + 32 = 0x30. Effect 0x0C's parameter is a volume too.
            if (c.volume >= 0x10 && c.volume <= 0x50)
                c.volume = static_cast<std::uint8_t>(0x10 + scaled(c.volume - 0x10, g));
            if (c.effect == 0x0C) c.param = scaled(c.param, g);
        }
    }
}

// Every pattern the order list plays starts by setting its section's level, so the level is
// right whichever order leads into it (and when the song loops).
void applyLevels(Song& song) {
    if (song.levels.empty()) return;
    xmw::Module& m = song.module;
    std::vector<bool> done(m.patterns.size(), false);
    for (const std::uint8_t order : m.orders) {
        // A pattern played by several orders is edited once; levels are keyed by pattern index.
        if (order >= m.patterns.size() || done[order]) continue;
        done[order] = true;
        xmw::Pattern& p = m.patterns[order];
        const auto it = song.levels.find(order);
        const int level = it == song.levels.end() ? 64 : it->second;
        // From the last channel down: the lead and bass sit on the first channels.
        int channel = p.channels - 1;
        // Takes the highest channel whose first-row effect and parameter are both empty, so it
        // does not overwrite an effect already there.
        while (channel >= 0 && (p.at(0, channel).effect != 0 || p.at(0, channel).param != 0))
            --channel;
        if (channel < 0) fail(song, "no free effect on a section's first row");
        // Effect 0x10 with the level as its parameter sets the global volume when the pattern
        // starts.
        p.at(0, channel).effect = 0x10;
        p.at(0, channel).param = static_cast<std::uint8_t>(level);
    }
}

} // namespace

std::vector<std::uint8_t> buildImage(Song& song) {
    const ImageFacts& f = song.facts;
    xmw::Module& m = song.module;
    applyMixGain(song);
    applyLevels(song);
    // The instrument list is padded with empty instruments up to the declared count, because the
    // header is checked against that count.
    if (static_cast<int>(m.instruments.size()) > f.instruments) fail(song, "too many instruments");
    while (static_cast<int>(m.instruments.size()) < f.instruments)
        m.instruments.emplace_back();
    checkHeader(song);

    // Patterns come first: when they leave too little room, the elastic samples give up to a
    // quarter of their preferred least length, shared by weight.
    std::vector<std::uint32_t> least;
    for (const Elastic& e : song.elastic) {
        // An elastic sample past the cut would have its bytes dropped, so it could not fill the
        // budget.
        if (cutShort(f) && e.instrument >= f.presentInstruments)
            fail(song, "an elastic sample lies in an instrument that is cut off");
        remake(song, e, e.minFrames);
        least.push_back(e.minFrames);
    }
    double weights = 0;
    for (const Elastic& e : song.elastic)
        weights += e.weight;
    long budget = static_cast<long>(f.bytes) - static_cast<long>(imageOf(song).size());
    // On overflow, each sample gives up its weight's share of the excess, in frames, rounded up.
    // It never goes below 3/4 of minFrames. Example: 1000 bytes over, two 8-bit samples of weight
    // 1, minFrames 1200: give = 1000/2 + 1 = 501, and max(699, 900) = 900.
    if (budget < 0) {
        for (std::size_t k = 0; k < song.elastic.size(); ++k) {
            const Elastic& e = song.elastic[k];
            const std::uint32_t unit = unitOf(slot(song, e));
            const auto give = static_cast<std::uint32_t>(
                static_cast<double>(-budget) * e.weight / weights / unit + 1);
            least[k] = std::max(e.minFrames - std::min(give, e.minFrames), e.minFrames * 3 / 4);
            remake(song, e, least[k]);
        }
        budget = static_cast<long>(f.bytes) - static_cast<long>(imageOf(song).size());
    }
    if (budget < 0)
        fail(song, "over its size by " + std::to_string(-budget) + " bytes" + budgetOf(song));

    for (std::size_t k = 0; k < song.elastic.size(); ++k) {
        const Elastic& e = song.elastic[k];
        // Leftover bytes are shared by weight and turned into frames; truncation leaves a small
        // remainder for the next step.
        const auto share = static_cast<long>(static_cast<double>(budget) * e.weight / weights);
        const std::uint32_t unit = unitOf(slot(song, e));
        remake(song, e, least[k] + static_cast<std::uint32_t>(share) / unit);
    }
    long rest = static_cast<long>(f.bytes) - static_cast<long>(imageOf(song).size());
    if (rest != 0) {
        const Elastic* taker = nullptr;
        for (const Elastic& e : song.elastic) {
            // The last elastic sample that can absorb the difference exactly takes it: an 8-bit
            // sample always, a 16-bit one only when the difference is even.
            if (unitOf(slot(song, e)) == 1 || rest % 2 == 0) taker = &e;
        }
        if (!taker) fail(song, "no 8-bit elastic sample to take an odd byte");
        const std::uint32_t unit = unitOf(slot(song, *taker));
        const auto now = static_cast<long>(slot(song, *taker).frames.size());
        remake(song, *taker, static_cast<std::uint32_t>(now + rest / static_cast<long>(unit)));
    }
    std::vector<std::uint8_t> bytes = imageOf(song);
    // A final check that the written image matches the required size.
    if (bytes.size() != f.bytes)
        fail(song,
             "image is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(f.bytes));
    return bytes;
}

void addSparePatterns(Song& s) {
    // Spare patterns have 64 rows and NoData packing, so they add as few bytes as possible.
    while (static_cast<int>(s.module.patterns.size()) < s.facts.patterns)
        s.module.addPattern(64).packing = xmw::Packing::NoData;
}

} // namespace songgen
