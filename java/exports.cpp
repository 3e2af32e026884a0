// The Java build's exports: the native methods of zedu.Tarvolin. Each takes the JNI environment
// and the class, uses neither and calls nothing of the virtual machine.
#include "about_box.h"
#include "memory_stream.h"
#include "player.h"

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define TARVOLIN_JNICALL __attribute__((stdcall))
#else
#define TARVOLIN_JNICALL
#endif

extern const std::uint8_t javaImage_data[];
extern const tarvolin::EmbeddedImage javaImage_images[];

namespace tarvolin {

// The image's length lives in a variable beside it; the open callback reads it from there.
std::int32_t singleImageLength = javaImage_images[0].length;

// The open callback of the Java build: always the one image. The name is ignored.
void* singleImageOpen(const char*) {
    return memoryStreamCreate(javaImage_data + javaImage_images[0].offset, singleImageLength);
}

} // namespace tarvolin

namespace {

constexpr char aboutCaption[] = " .:: Think Different ::.";
constexpr char aboutText[] = "Tarvolin for java based presentations & installers...\n"
                             " Build Date - Oct 12 2007\n"
                             "\n"
                             "Written by the Tarvolin developers\n"
                             "Email: tarvolin@example.org\n"
                             "\n"
                             "Credits : Mira,Tomas...";

} // namespace

extern "C" {

std::int32_t TARVOLIN_JNICALL Java_zedu_Tarvolin_about(void*, void*) {
    return tarvolin::showAboutBox(aboutCaption, aboutText);
}

std::uint8_t TARVOLIN_JNICALL Java_zedu_Tarvolin_play(void*, void*) {
    return tarvolin::playModule(tarvolin::singleImageOpen) ? 1 : 0;
}

std::uint8_t TARVOLIN_JNICALL Java_zedu_Tarvolin_stop(void*, void*) {
    return tarvolin::stopModule() ? 1 : 0;
}
}
