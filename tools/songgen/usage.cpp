/*
 * Lists the pattern effects and volume-column commands a module uses, by short name. effectsUsed
 * scans every cell of every pattern into a set and orders the result by the fixed list from
 * allEffectNames. Names outside that list, such as "other N", come after it in the set's sorted
 * order.
 */
#include "usage.h"

#include "pattern.h"

#include <algorithm>
#include <set>

namespace songgen {

const std::vector<std::string>& allEffectNames() {
    static const std::vector<std::string> names = {
        "0xy",    "1xx",     "2xx",     "3xx",    "4xy",    "5xy",    "6xy",    "7xy",    "8xx",
        "9xx",    "Axy",     "Bxx",     "Cxx",    "Dxx",    "E1x",    "E2x",    "E4x",    "E5x",
        "E6x",    "E7x",     "E8x",     "E9x",    "EAx",    "EBx",    "ECx",    "EDx",    "EEx",
        "Fxx",    "Gxx",     "Hxy",     "Kxx",    "Lxx",    "Pxy",    "Rxy",    "Txy",    "X1x",
        "X2x",    "key-off", "vol set", "vol 6x", "vol 7x", "vol 8x", "vol 9x", "vol Ax", "vol Bx",
        "vol Cx", "vol Dx",  "vol Ex",  "vol Fx",
    };
    return names;
}

std::vector<std::string> effectsUsed(const xmw::Module& module) {
    std::set<std::string> used;
    static const char* const digits = "0123456789ABCDEF";
    for (const xmw::Pattern& p : module.patterns) {
        for (const xmw::Cell& c : p.cells) {
            if (c.note == xmw::KeyOff) used.insert("key-off");
            // Volume bytes 0x10 to 0x50 count as a plain volume set. Bytes from 0x60 up are named
            // by their high nibble, for example 0xA3 as "vol Ax".
            if (c.volume >= 0x10 && c.volume <= 0x50) used.insert("vol set");
            if (c.volume >= 0x60) used.insert(std::string("vol ") + digits[c.volume >> 4] + "x");
            const int e = c.effect;
            // An effect of 0 with a parameter of 0 is an empty effect. 0xy with any nonzero
            // parameter still counts.
            if (e == 0 && c.param == 0) continue;
            if (e <= 9) {
                static const char* const names[10] = {"0xy", "1xx", "2xx", "3xx", "4xy",
                                                      "5xy", "6xy", "7xy", "8xx", "9xx"};
                used.insert(names[e]);
            } else if (e == fx::Extended) {
                // Extended and extra-fine effects are named by the parameter's high nibble, for
                // example "E9x".
                used.insert(std::string("E") + digits[c.param >> 4] + "x");
            } else if (e == fx::ExtraFine) {
                used.insert(std::string("X") + digits[c.param >> 4] + "x");
            } else {
                switch (e) {
                case fx::VolumeSlide: used.insert("Axy"); break;
                case fx::Jump: used.insert("Bxx"); break;
                case fx::Volume: used.insert("Cxx"); break;
                case fx::Break: used.insert("Dxx"); break;
                case fx::Speed: used.insert("Fxx"); break;
                case fx::GlobalVolume: used.insert("Gxx"); break;
                case fx::GlobalSlide: used.insert("Hxy"); break;
                case fx::KeyOff: used.insert("Kxx"); break;
                case fx::EnvelopePosition: used.insert("Lxx"); break;
                case fx::PanSlide: used.insert("Pxy"); break;
                case fx::Retrigger: used.insert("Rxy"); break;
                case fx::Tremor: used.insert("Txy"); break;
                // Effect numbers with no name are still reported, as "other" with their number.
                default: used.insert("other " + std::to_string(e)); break;
                }
            }
        }
    }
    std::vector<std::string> out;
    // Names in the fixed list come first, in the list's order. The loop that follows then appends
    // whatever remains.
    for (const std::string& n : allEffectNames())
        if (used.count(n)) out.push_back(n);
    for (const std::string& n : used)
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    return out;
}

} // namespace songgen
