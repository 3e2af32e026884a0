// The song-bank build's three exports: plain functions without parameters, C linkage.
#include "platform/about_box.h"
#include "player.h"
#include "song_bank.h"
#include "tarvolin.h"

namespace {

// Edition, author, address and credits are this project's own.
constexpr char aboutCaption[] = " .:: Think Different ::.";
// OK button, information icon, topmost, right-to-left reading.
constexpr std::uint32_t aboutStyle = 0x140040;
constexpr char aboutText[] = "Tarvolin Nocturne v1.0\n"
                             " Build Date - Sept 03 2008\n"
                             "\n"
                             "Coded by the Tarvolin developers\n"
                             "Email: tarvolin@example.org\n"
                             "\n"
                             "Credits : Mira,Tomas,Ivo,Lena...";

} // namespace

extern "C" {

TARVOLIN_API unsigned char play() {
    return tarvolin::playModule(tarvolin::songBankOpen) ? 1 : 0;
}

TARVOLIN_API unsigned char stop() {
    return tarvolin::stopModule() ? 1 : 0;
}

TARVOLIN_API int about() {
    return tarvolin::platform::showAboutBox(aboutCaption, aboutText, aboutStyle);
}
}
