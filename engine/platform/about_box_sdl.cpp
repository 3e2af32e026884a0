/*
 * Shows the about box with SDL's simple message box and ignores the style.
 */
#include "about_box.h"

#include <SDL.h>

namespace tarvolin::platform {

std::int32_t showAboutBox(const char* caption, const char* text, std::uint32_t) {
    // SDL returns 0 on success, which becomes the 1 of an OK button.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0 ? 1
                                                                                             : 0;
}

} // namespace tarvolin::platform
