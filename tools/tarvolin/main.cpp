// tarvolin: renders XM modules to audio files, shows what they hold, and plays them.
#include "commands.h"
#include "man_page.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tool {

// Always returns 1, so callers can write `return fail(...)`.
int fail(const std::string& message) {
    std::fprintf(stderr, "tarvolin: %s\n", message.c_str());
    return 1;
}

void warn(const std::string& message) {
    std::fprintf(stderr, "tarvolin: warning: %s\n", message.c_str());
}

// Rounds to the nearest frame: 1.5 s gives 66150, and 0.00001 s gives 0.441, which rounds to 0.
std::int64_t framesFor(double seconds) {
    return std::llround(seconds * 44100.0);
}

std::string clockText(std::int64_t frames) {
    // Adding 22050, half of 44100, rounds to the nearest tenth of a second. For example, 5525730
    // frames give 1253 tenths and 2 minutes, which prints as "2:05.3"; from 60 minutes on, hours
    // are shown, so 37230 tenths print as "1:02:03.0".
    const std::int64_t tenths = (frames * 10 + 22050) / 44100;
    const std::int64_t minutes = tenths / 600;
    char text[48];
    if (minutes >= 60)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld",
                      static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60),
                      static_cast<long long>(tenths / 10 % 60),
                      static_cast<long long>(tenths % 10));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(minutes),
                      static_cast<long long>(tenths / 10 % 60),
                      static_cast<long long>(tenths % 10));
    return text;
}

namespace {

// A day of sound is far more than anyone renders; the bound keeps a typo from filling a disk.
constexpr double maxSeconds = 86400;

// --seconds: a finite number of seconds that makes at least one output frame.
std::string checkSeconds(const std::string& text) {
    const std::string expected =
        "--seconds takes a number of seconds from 0.00002 (one frame) to " +
        std::to_string(static_cast<int>(maxSeconds)) + ", not '" + text + "'";
    char* end = nullptr;
    errno = 0;
    // strtod stops at the first character it cannot use, so "12s" leaves end short and is
    // rejected. ERANGE catches overflow, isfinite rejects "inf" and "nan", and framesFor < 1
    // rejects zero, negative values and anything under 0.5/44100 s.
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE ||
        !std::isfinite(value) || value > maxSeconds || framesFor(value) < 1)
        return expected;
    // An empty string tells CLI11 the value passed the check.
    return {};
}

// A whole number within [low, high], said plainly when it is not.
std::string checkWhole(const std::string& option, const std::string& text, long long low,
                       long long high, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    // Base 10, so "0x10" stops at the 'x' and is rejected.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || value < low ||
        value > high)
        return option + " takes " + what + ", not '" + text + "'";
    return {};
}

// FILE, --bank N or --java: exactly one names the module.
void addSource(CLI::App* command, ModuleSource& source) {
    // The positional FILE; it is empty when not given.
    command->add_option("file", source.path, "XM module file");
    command->add_option("--bank", source.selector, "Song-bank selector 1..28")
        ->check(CLI::Validator(
            [](std::string& text) {
                return checkWhole("--bank", text, 1, 28, "a song-bank selector from 1 to 28");
            },
            "1..28"));
    command->add_flag("--java", source.java, "The Java build's module");
}

CLI::App* commandNamed(CLI::App& app, const std::string& name) {
    // An empty filter returns every subcommand, whether or not it was used.
    for (CLI::App* command : app.get_subcommands({}))
        if (command->get_name() == name) return command;
    return nullptr;
}

bool oneSource(const ModuleSource& source) {
    // A selector of 0 means --bank was not given, because the validator rejects --bank 0. FILE
    // together with --java counts 2 and is refused.
    const int named =
        (source.path.empty() ? 0 : 1) + (source.selector != 0 ? 1 : 0) + (source.java ? 1 : 0);
    return named == 1;
}

// render and play share this check for --seconds.
const CLI::Validator secondsCheck(checkSeconds, "SECONDS");

} // namespace

} // namespace tool

int main(int argc, char** argv) {
    CLI::App app{"Tarvolin " TARVOLIN_VERSION ": plays XM tracker music, renders it to audio "
                 "files, shows what a module holds."};
    app.name("tarvolin");
    app.set_version_flag("--version", "tarvolin " TARVOLIN_VERSION);
    // Exactly one command; --man alone therefore fails with RequiredError, and that handler is
    // where the manual page is printed.
    app.require_subcommand(1);
    bool man = false;
    // The empty group hides --man from --help.
    app.add_flag("--man", man, "Print the manual page (roff)")->group("");

    tool::RenderOptions renderOptions;
    std::string renderSeconds;
    CLI::App* render = app.add_subcommand(
        "render", "Render a module offline to an audio file, 16-bit stereo 44100 Hz: the whole "
                  "song once unless told otherwise");
    tool::addSource(render, renderOptions.input);
    render->add_option("-o,--output", renderOptions.output, "Output file (.wav, .flac or .ogg)")
        ->required();
    render->add_option("--seconds", renderSeconds, "Exactly this long instead of the song")
        ->check(tool::secondsCheck);
    render->add_option("--loops", renderOptions.loops, "Play the song this many times (default 1)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return tool::checkWhole("--loops", text, 1, 1000, "a count from 1 to 1000");
            },
            "1..1000"));

    tool::ModuleSource infoInput;
    CLI::App* info = app.add_subcommand(
        "info", "Show the module's header, duration, instruments and samples with their names");
    tool::addSource(info, infoInput);

    tool::PlayOptions playOptions;
    std::string playSeconds;
    CLI::App* play = app.add_subcommand(
        "play", "Play a module through the sound device to its end; Enter or Ctrl-C stops");
    tool::addSource(play, playOptions.input);
    play->add_option("--seconds", playSeconds, "Stop after this long")->check(tool::secondsCheck);
    play->add_flag("--loop", playOptions.loop, "Play on past the song's end");

    CLI::App* bank = app.add_subcommand(
        "bank", "List the song bank's selectors with their song titles and durations");
    std::string pickText;
    bank->add_option("--pick", pickText,
                     "Print only the selector that play picks at this second (Unix time)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return tool::checkWhole("--pick", text, 0, std::numeric_limits<std::int64_t>::max(),
                                        "a Unix time in whole seconds, 0 or more");
            },
            "SECOND"));

    CLI::App* help = app.add_subcommand("help", "Show this help, or a command's");
    std::string helpTopic;
    help->add_option("command", helpTopic, "Command to explain");

    // A first word that is neither an option nor a command is a mistyped command.
    if (argc > 1 && argv[1][0] != '-' && !tool::commandNamed(app, argv[1]))
        return tool::fail(std::string("unknown command ") + argv[1] +
                          " (commands: render, info, play, bank, help)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // app.exit prints the help or version text and returns its exit status.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::RequiredError& e) {
        // --man is looked at only here, when no command was given.
        if (man) {
            std::fputs(tool::manPage(app).c_str(), stdout);
            return 0;
        }
        // Called with no argument, get_subcommands returns only the commands that were used, so an
        // empty list means none was named.
        if (app.get_subcommands().empty())
            return tool::fail("name a command: render, info, play or bank (see tarvolin --help)");
        return tool::fail(std::string(e.what()) + " (see tarvolin --help)");
    } catch (const CLI::ParseError& e) {
        // A check's message already names its option: "--seconds: --seconds takes" says it twice.
        std::string message = e.what();
        const auto colon = message.find(": ");
        // For "--seconds: --seconds takes ...", the colon is at 9, the 9 characters after ": "
        // equal the prefix "--seconds", and the first 11 characters are dropped.
        if (colon != std::string::npos && message.compare(colon + 2, colon, message, 0, colon) == 0)
            message.erase(0, colon + 2);
        return tool::fail(message + " (see tarvolin --help)");
    }
    if (*help) {
        if (helpTopic.empty()) {
            // app.help() would explain the command that was given, which is help itself.
            const std::string text =
                app.get_formatter()->make_help(&app, "tarvolin", CLI::AppFormatMode::Normal);
            std::fputs(text.c_str(), stdout);
            return 0;
        }
        CLI::App* topic = tool::commandNamed(app, helpTopic);
        // "help help" is refused like an unknown command.
        if (!topic || topic == help) return tool::fail("unknown command " + helpTopic);
        std::fputs(topic->help().c_str(), stdout);
        return 0;
    }
    // The validator has already accepted --pick as a whole number from 0 to the int64 maximum, so
    // stoll cannot fail here.
    if (*bank) return pickText.empty() ? tool::bank() : tool::pick(std::stoll(pickText));
    // bank and help have returned by now, so exactly one of render, info and play was used.
    const tool::ModuleSource& source = *render ? renderOptions.input
                                       : *info ? infoInput
                                               : playOptions.input;
    if (!tool::oneSource(source))
        return tool::fail("name one module: a FILE, --bank N or --java (see tarvolin --help)");
    if (*render) {
        if (!renderSeconds.empty()) {
            // count tells an explicit "--loops 1" apart from the default.
            if (render->count("--loops"))
                return tool::fail("--seconds and --loops do not go together: choose one");
            // checkSeconds has already accepted this text, so strtod reads all of it.
            renderOptions.frames = tool::framesFor(std::strtod(renderSeconds.c_str(), nullptr));
        }
        return tool::render(renderOptions);
    }
    if (*info) return tool::info(infoInput);
    // The --seconds text was checked by the same validator as render's.
    if (!playSeconds.empty())
        playOptions.frames = tool::framesFor(std::strtod(playSeconds.c_str(), nullptr));
    return tool::play(playOptions);
}
