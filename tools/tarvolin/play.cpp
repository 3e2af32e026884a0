#include "commands.h"
#include "module_file.h"
#include "module_layout.h"
#include "song_clock.h"

#include "output.h"
#include "platform/wave_out.h"
#include "song_end.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

// The one status line, rewritten in place: what is heard now.
void showStatus(const std::string& title, std::int64_t played, std::int64_t total,
                std::int32_t songOrders) {
    const SongPosition at =
        songClockPosition(tarvolin::segmentPlayingAt(static_cast<std::uint64_t>(played) * 4));
    const std::string length = total > 0 ? clockText(total) : "?";
    std::printf("\r%s  %s / %s  order %d/%d  pattern %d  row %d  Enter stops\033[K", title.c_str(),
                clockText(played).c_str(), length.c_str(), at.order + 1, songOrders, at.pattern,
                at.row);
    std::fflush(stdout);
}

// The sound libraries below SDL (ALSA above all) print their own diagnostics on stderr while
// they look for a device; the tool says in one line what went wrong instead.
struct QuietStderr {
    int saved = dup(STDERR_FILENO);
    QuietStderr() {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

// Why the device would not open, in SDL's words: the engine's own attempt has shut SDL down
// again, and its message with it, so the same attempt is made once more to hear the reason.
std::string deviceProblem() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = tarvolin::sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    std::string reason;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (id == 0)
        reason = SDL_GetError();
    else
        SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return reason;
}

} // namespace

int play(const PlayOptions& options) {
    ModuleFile file;
    if (!loadModuleFile(options.input, file)) return 1;
    tarvolin::Module* module = file.module.get();
    std::string title = readLayout(file.bytes).title;
    if (title.empty()) title = describe(options.input);
    const tarvolin::SongLength length = tarvolin::measureSongLength(module, songSearchFrames);
    const std::int64_t total = length.kind == tarvolin::SongLengthKind::Ended ? length.frames : 0;
    // Stop at the song's end unless told to loop; --seconds stops sooner or later than that.
    std::int64_t stopAt = options.loop ? 0 : total;
    if (options.frames > 0) stopAt = options.frames;

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    attachSongClock(module, 0);
    bool started = false;
    {
        QuietStderr quiet;
        started = tarvolin::startOutput(module);
    }
    if (!started) {
        std::string reason;
        {
            QuietStderr quiet;
            reason = deviceProblem();
        }
        return fail("no sound device could be opened" +
                    (reason.empty() ? std::string() : " (" + reason + ")") +
                    "; tarvolin render writes the song to a file instead");
    }
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    const std::int32_t orders = module->songLength;
    bool watching = true;
    std::int64_t played = 0;
    int sinceStatus = 0;
    while (!interrupted && !enterPressed(watching)) {
        played = static_cast<std::int64_t>(
            tarvolin::platform::waveOutBytesPlayed(tarvolin::output.device) / 4);
        if (stopAt > 0 && played >= stopAt) break;
        if (terminal && sinceStatus-- == 0) {
            showStatus(title, played, total, orders);
            sinceStatus = 9; // ten times a second
        }
        usleep(10000);
    }
    tarvolin::stopOutput(module);
    if (terminal) std::printf("\n");
    return 0;
}

} // namespace tool
