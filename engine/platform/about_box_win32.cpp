/*
 * The Windows message box, with the style passed through and its button result returned as is.
 */
#include "about_box.h"

#include <windows.h>

namespace tarvolin::platform {

std::int32_t showAboutBox(const char* caption, const char* text, std::uint32_t style) {
    // MessageBoxA takes the text before the caption.
    return MessageBoxA(nullptr, text, caption, style);
}

} // namespace tarvolin::platform
