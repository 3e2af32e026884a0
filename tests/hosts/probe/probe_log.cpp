/*
 * Appends probe events to the file the environment names, and logs this library's load and unload
 * through one static tracker.
 */
#include "probe_log.h"

#include <cstdio>
#include <cstdlib>

void probeLog(const char* event) {
    const char* path = std::getenv("TARVOLIN_PROBE_LOG");
    if (path == nullptr || *path == '\0') return;
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s:%s\n", PROBE_NAME, event);
        std::fclose(log);
    }
}

static LoadTracker loadTracker;
