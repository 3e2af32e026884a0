// The messages for the error codes, and the version.
#include "tarvolin/player.h"

// The two levels make each version macro expand to its number before # turns it into text. With 1,
// 0 and 0 the result is "1" "." "0" "." "0", which is "1.0.0"; a single level would give the macro
// names.
#define TARVOLIN_STRINGIFY(x) #x
#define TARVOLIN_VERSION_TEXT(a, b, c)                                                             \
    TARVOLIN_STRINGIFY(a) "." TARVOLIN_STRINGIFY(b) "." TARVOLIN_STRINGIFY(c)

extern "C" {

// Any code the switch does not list, positive ones included, falls to the default. Each result is
// a string literal, so the caller never frees it.
const char* tarvolin_error_message(int code) {
    switch (code) {
    case TARVOLIN_OK: return "no error";
    case TARVOLIN_ERROR_ARGUMENT: return "a null pointer or a value out of range";
    case TARVOLIN_ERROR_SONG: return "not an open song (closed, or never opened)";
    case TARVOLIN_ERROR_NOT_XM: return "not an XM module";
    case TARVOLIN_ERROR_DAMAGED: return "a damaged XM module";
    case TARVOLIN_ERROR_UNSUPPORTED: return "an XM module of more than 32 channels or 2 GiB";
    case TARVOLIN_ERROR_MEMORY: return "out of memory";
    case TARVOLIN_ERROR_FILE: return "the file cannot be read";
    case TARVOLIN_ERROR_DEVICE: return "no sound device can be opened";
    case TARVOLIN_ERROR_BUSY: return "another song is playing or rendering";
    case TARVOLIN_ERROR_STATE: return "the song is not in a state for this call";
    case TARVOLIN_ERROR_ENDLESS: return "the song does not come to an end within two hours";
    default: return "unknown error";
    }
}

// The result is a string literal built at compile time, the same pointer on every call.
const char* tarvolin_version(void) {
    return TARVOLIN_VERSION_TEXT(TARVOLIN_PLAYER_VERSION_MAJOR, TARVOLIN_PLAYER_VERSION_MINOR,
                                 TARVOLIN_PLAYER_VERSION_PATCH);
}

// Version 1.0.0 gives 10000, and 1.2.3 would give 10203. The fields stay apart only while minor
// and patch are below 100.
int tarvolin_version_number(void) {
    return TARVOLIN_PLAYER_VERSION_MAJOR * 10000 + TARVOLIN_PLAYER_VERSION_MINOR * 100 +
           TARVOLIN_PLAYER_VERSION_PATCH;
}

} // extern "C"
