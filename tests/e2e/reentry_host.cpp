// A Windows host whose window is sent play and stop from another thread, the way button presses
// sent by another program arrive, while its own thread plays, waits and stops, and which unloads
// the library straight after each round's last stop. The sound system may hand those messages to
// the window in the middle of a call (Wine's wave-out waits on a window of its own): no call may
// break another, and nothing of the library may run once it is unloaded.
//   reentry_host LIBRARY ROUNDS
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Entry = unsigned char(__cdecl*)();
Entry play = nullptr;
Entry stop = nullptr;
bool inCall = false;
long nestedCalls = 0; // calls the window made while another call was running
long sentCalls = 0;
volatile LONG keepSending = 0;
std::uint32_t seed = 1;

std::uint32_t draw(std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
}

unsigned char call(Entry entry) {
    const bool outer = !inCall;
    inCall = true;
    const unsigned char result = entry();
    if (outer) inCall = false;
    return result;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP || message == WM_APP + 1) {
        ++sentCalls;
        if (inCall) ++nestedCalls;
        call(message == WM_APP ? play : stop);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI sender(LPVOID parameter) {
    HWND window = static_cast<HWND>(parameter);
    std::uint32_t local = 7;
    while (InterlockedCompareExchange(&keepSending, 1, 1) == 1) {
        local = local * 1103515245u + 12345u;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, WM_APP + ((local >> 16) & 1), 0, 0, SMTO_NORMAL, 2000, &result);
        Sleep((local >> 20) % 3);
    }
    return 0;
}

// Handles what arrives for a while, as a host's message loop does between calls.
void pumpFor(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    }
}

// Waits for the thread while still handling what it sends, or neither could go on.
void pumpUntilEnded(HANDLE thread) {
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
}

int threadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

// The fewest threads seen over a second: Wine's own audio and pool threads come and go after a
// device closes, while a thread the library left behind stays.
int settledThreadCount() {
    int fewest = threadCount();
    for (int k = 0; k < 100; ++k) {
        Sleep(10);
        const int now = threadCount();
        if (now < fewest) fewest = now;
    }
    return fewest;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: reentry_host LIBRARY ROUNDS\n");
        return 2;
    }
    const long rounds = std::atol(argv[2]);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TarvolinReentryHost";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    int failures = 0;
    int threadsAfterFirst = 0;
    for (long round = 0; round < rounds; ++round) {
        HMODULE library = LoadLibraryA(argv[1]);
        if (!library) {
            std::fprintf(stderr, "reentry_host: cannot load %s\n", argv[1]);
            return 1;
        }
        play =
            reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(library, "play")));
        stop =
            reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(library, "stop")));
        if (!play || !stop) return 1;
        InterlockedExchange(&keepSending, 1);
        HANDLE thread = CreateThread(nullptr, 0, sender, window, 0, nullptr);
        for (int cycle = 0; cycle < 3; ++cycle) {
            call(play);
            pumpFor(draw(150));
            call(stop);
            pumpFor(draw(30));
        }
        InterlockedExchange(&keepSending, 0);
        pumpUntilEnded(thread);
        CloseHandle(thread);
        // The device is mid-buffer when the music is stopped and the library unloaded at once.
        const unsigned char played = call(play);
        pumpFor(draw(100));
        const unsigned char stopped = call(stop);
        const unsigned char stoppedAgain = call(stop);
        FreeLibrary(library);
        // Whatever of the library still ran would crash now, with its code unmapped.
        Sleep(5);
        if (played != 1 || stopped != 1 || stoppedAgain != 0) {
            std::printf("round %ld: play=%d stop=%d stop-again=%d\n", round, played, stopped,
                        stoppedAgain);
            ++failures;
        }
        if (round == 0) threadsAfterFirst = settledThreadCount();
    }
    const int threadsAfterLast = settledThreadCount();
    std::printf(
        "rounds=%ld sent-calls=%ld nested-calls=%ld failed-rounds=%d threads-after-first=%d "
        "threads-after-last=%d\n",
        rounds, sentCalls, nestedCalls, failures, threadsAfterFirst, threadsAfterLast);
    const bool ok = failures == 0 && threadsAfterLast <= threadsAfterFirst;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
