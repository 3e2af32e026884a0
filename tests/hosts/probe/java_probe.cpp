// Exports what the Java build exports: only the JNI names of zedu.Tarvolin's native methods, which
// take the JNI environment and the class. No play or stop.
#include "probe_log.h"

#if defined(_WIN32)
#define JNI_CALL __stdcall
#else
#define JNI_CALL
#endif

PROBE_EXPORT unsigned char JNI_CALL Java_zedu_Tarvolin_play(void*, void*) {
    probeLog("play");
    return 1;
}

PROBE_EXPORT unsigned char JNI_CALL Java_zedu_Tarvolin_stop(void*, void*) {
    probeLog("stop");
    return 1;
}

PROBE_EXPORT int JNI_CALL Java_zedu_Tarvolin_about(void*, void*) {
    probeLog("about");
    return 1;
}
