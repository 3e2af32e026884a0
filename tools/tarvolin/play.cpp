#include "commands.h"
#include "module_file.h"

#include "output.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

namespace tool {

namespace {

volatile sig_atomic_t interrupted = 0;

void onSignal(int) {
    interrupted = 1;
}

// True once a line (Enter) has come in; input that has ended is no longer watched.
bool enterPressed(bool& watching) {
    if (!watching) return false;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0 || !(in.revents & (POLLIN | POLLHUP))) return false;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        watching = false;
        return false;
    }
    for (ssize_t i = 0; i < n; ++i)
        if (buffer[i] == '\n') return true;
    return false;
}

} // namespace

int play(const PlayOptions& options) {
    ModuleFile file;
    if (!loadModuleFile(options.input, file)) return 1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    if (!tarvolin::startOutput(file.module.get())) return fail("no sound device could be opened");
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(options.seconds);
    bool watching = true;
    while (!interrupted && !enterPressed(watching)) {
        if (options.seconds > 0 && std::chrono::steady_clock::now() - start >= limit) break;
        usleep(10000);
    }
    tarvolin::stopOutput(file.module.get());
    return 0;
}

} // namespace tool
