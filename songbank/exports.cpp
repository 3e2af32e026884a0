// The song-bank build's three exports: plain functions without parameters, C linkage.
#include "about_box.h"
#include "tarvolin.h"
#include "player.h"
#include "song_bank.h"

namespace {

// Edition, author, address and credits are this project's own.
constexpr char aboutCaption[] = " .:: Think Different ::.";
constexpr char aboutText[] = "Tarvolin Nocturne v1.0\n"
                             " Build Date - Sept 03 2008\n"
                             "\n"
                             "Coded by the Tarvolin developers\n"
                             "Email: tarvolin@example.org\n"
                             "\n"
                             "Credits : Mira,Tomas,Ivo,Lena...";

} // namespace

extern "C" {

unsigned char play() { return tarvolin::playModule(tarvolin::songBankOpen) ? 1 : 0; }

unsigned char stop() { return tarvolin::stopModule() ? 1 : 0; }

int about() { return tarvolin::showAboutBox(aboutCaption, aboutText); }
}
