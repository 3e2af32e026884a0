// The Java build's exports: the native methods of zedu.Tarvolin. Each takes the JNI environment
// and the class, uses neither and calls nothing of the virtual machine.
#include "platform/about_box.h"
#include "player.h"
#include "single_image.h"

#include <cstdint>

// JNI's calling convention: stdcall on 32-bit Windows. Which names are exported is decided by the
// export list of each platform; these are the only symbols that may be.
#if defined(_WIN32) && !defined(_WIN64)
#define TARVOLIN_JNICALL __attribute__((stdcall))
#define TARVOLIN_JNIEXPORT
#elif defined(_WIN32)
#define TARVOLIN_JNICALL
#define TARVOLIN_JNIEXPORT
#else
#define TARVOLIN_JNICALL
#define TARVOLIN_JNIEXPORT __attribute__((visibility("default")))
#endif

namespace {

constexpr char aboutCaption[] = " .:: Think Different ::.";
// OK button, information icon, topmost, right-to-left reading.
constexpr std::uint32_t aboutStyle = 0x140040;
constexpr char aboutText[] = "Tarvolin for java based presentations & installers...\n"
                             " Build Date - Oct 12 2007\n"
                             "\n"
                             "Written by the Tarvolin developers\n"
                             "Email: tarvolin@example.org\n"
                             "\n"
                             "Credits : Mira,Tomas...";

} // namespace

extern "C" {

TARVOLIN_JNIEXPORT std::int32_t TARVOLIN_JNICALL Java_zedu_Tarvolin_about(void*, void*) {
    return tarvolin::platform::showAboutBox(aboutCaption, aboutText, aboutStyle);
}

TARVOLIN_JNIEXPORT std::uint8_t TARVOLIN_JNICALL Java_zedu_Tarvolin_play(void*, void*) {
    return tarvolin::playModule(tarvolin::singleImageOpen) ? 1 : 0;
}

TARVOLIN_JNIEXPORT std::uint8_t TARVOLIN_JNICALL Java_zedu_Tarvolin_stop(void*, void*) {
    return tarvolin::stopModule() ? 1 : 0;
}
}
