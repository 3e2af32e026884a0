#pragma once
// The about box: a modal message box with one OK button and no owner window.
#include <cstdint>

namespace tarvolin::platform {

// Shows text under caption; style is the Windows message-box style (other systems show an
// information box). Returns the button that closed it, 1 for OK, or 0 when no box can be shown.
std::int32_t showAboutBox(const char* caption, const char* text, std::uint32_t style);

} // namespace tarvolin::platform
