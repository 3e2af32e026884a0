// tarvolin: renders XM modules to audio files, shows what they hold, and plays them.
#include "commands.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

namespace tool {

int fail(const std::string& message) {
    std::fprintf(stderr, "tarvolin: %s\n", message.c_str());
    return 1;
}

std::int64_t framesFor(double seconds) {
    return std::llround(seconds * 44100.0);
}

// FILE, --bank N or --java: exactly one names the module.
void addSource(CLI::App* command, ModuleSource& source) {
    command->add_option("file", source.path, "XM module file");
    command->add_option("--bank", source.selector, "Song-bank selector 1..28")
        ->check(CLI::Range(1, 28));
    command->add_flag("--java", source.java, "The Java build's module");
}

bool oneSource(const ModuleSource& source) {
    const int named =
        (source.path.empty() ? 0 : 1) + (source.selector != 0 ? 1 : 0) + (source.java ? 1 : 0);
    return named == 1;
}

} // namespace tool

int main(int argc, char** argv) {
    CLI::App app{"Tarvolin: plays XM tracker music, renders it to audio files, shows what a module "
                 "holds."};
    app.require_subcommand(1);

    // A day of sound is far more than anyone renders; the bound keeps a typo from filling a disk.
    const auto duration = CLI::Range(0.0, 86400.0);

    tool::RenderOptions renderOptions;
    CLI::App* render =
        app.add_subcommand("render", "Render a module offline, 16-bit stereo 44100 Hz");
    tool::addSource(render, renderOptions.input);
    render->add_option("-o,--output", renderOptions.output, "Output file (.wav, .flac or .ogg)")
        ->required();
    render->add_option("--seconds", renderOptions.seconds, "Length of the render (default 60)")
        ->check(duration);

    tool::ModuleSource infoInput;
    CLI::App* info =
        app.add_subcommand("info", "Show the module's header, instruments and samples");
    tool::addSource(info, infoInput);

    tool::PlayOptions playOptions;
    CLI::App* play =
        app.add_subcommand("play", "Play a module until the time is up, Enter or Ctrl-C");
    tool::addSource(play, playOptions.input);
    play->add_option("--seconds", playOptions.seconds, "Stop after this long (default: never)")
        ->check(duration);

    CLI::App* bank = app.add_subcommand("bank", "List the song bank's selectors and their modules");
    std::int64_t pickSecond = -1;
    bank->add_option("--pick", pickSecond,
                     "Print only the selector that play picks at this second (Unix time)")
        ->check(CLI::NonNegativeNumber);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return tool::fail(std::string(e.what()) + " (see tarvolin --help)");
    }
    if (*bank) return pickSecond >= 0 ? tool::pick(pickSecond) : tool::bank();
    const tool::ModuleSource& source = *render ? renderOptions.input
                                       : *info ? infoInput
                                               : playOptions.input;
    if (!tool::oneSource(source))
        return tool::fail("name one module: a FILE, --bank N or --java (see tarvolin --help)");
    if (*render) return tool::render(renderOptions);
    if (*info) return tool::info(infoInput);
    return tool::play(playOptions);
}
