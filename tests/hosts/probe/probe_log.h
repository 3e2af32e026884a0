// The probe libraries stand in for the player library's two builds when the host programs are
// tested: every call, load and unload appends one line "NAME:EVENT" to the file that the
// environment variable TARVOLIN_PROBE_LOG names, so a test can read the order of the calls.
#pragma once

#if defined(_WIN32)
#define PROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

void probeLog(const char* event);

// Logs "load" when the library is mapped and "unload" when it goes away: a static object is
// built when the loader runs the library's initialisers and destroyed when it unloads it.
struct LoadTracker {
    LoadTracker() { probeLog("load"); }
    ~LoadTracker() { probeLog("unload"); }
    LoadTracker(const LoadTracker&) = delete;
    LoadTracker& operator=(const LoadTracker&) = delete;
};
