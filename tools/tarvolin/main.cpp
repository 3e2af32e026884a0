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
    render->add_option("file", renderOptions.input, "XM module")->required();
    render->add_option("-o,--output", renderOptions.output, "Output file (.wav, .flac or .ogg)")
        ->required();
    render->add_option("--seconds", renderOptions.seconds, "Length of the render (default 60)")
        ->check(duration);

    std::string infoInput;
    CLI::App* info =
        app.add_subcommand("info", "Show the module's header, instruments and samples");
    info->add_option("file", infoInput, "XM module")->required();

    tool::PlayOptions playOptions;
    CLI::App* play =
        app.add_subcommand("play", "Play a module until the time is up, Enter or Ctrl-C");
    play->add_option("file", playOptions.input, "XM module")->required();
    play->add_option("--seconds", playOptions.seconds, "Stop after this long (default: never)")
        ->check(duration);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return tool::fail(std::string(e.what()) + " (see tarvolin --help)");
    }
    if (*render) return tool::render(renderOptions);
    if (*info) return tool::info(infoInput);
    return tool::play(playOptions);
}
