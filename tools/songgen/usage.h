#pragma once
// Which effects and volume-column commands a module's patterns use, for the bank's README.
#include "xm_writer.h"

#include <string>
#include <vector>

namespace songgen {

// Short names of the effects used, in effect-number order ("0xy", "E9x", "vol Fx", "key-off").
std::vector<std::string> effectsUsed(const xmw::Module& module);

// Every name effectsUsed can return.
const std::vector<std::string>& allEffectNames();

} // namespace songgen
