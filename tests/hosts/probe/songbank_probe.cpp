// Exports what the song-bank build exports: play, stop and about, plain cdecl functions without
// parameters. Built a second time without stop, as a library that lacks one of the two.
#include "probe_log.h"

namespace {
bool playing = false;
}

PROBE_EXPORT unsigned char play() {
    probeLog("play");
    playing = true;
    return 1;
}

#ifndef PROBE_WITHOUT_STOP
PROBE_EXPORT unsigned char stop() {
    probeLog("stop");
    const bool wasPlaying = playing;
    playing = false;
    return wasPlaying ? 1 : 0;
}
#endif

PROBE_EXPORT int about() {
    probeLog("about");
    return 1;
}
