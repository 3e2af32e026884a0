#pragma once
// The manual page, made from the same help text that --help prints.
#include <CLI/CLI.hpp>

#include <string>

namespace tool {

std::string manPage(CLI::App& app);

} // namespace tool
