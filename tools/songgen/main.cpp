// songgen: composes every module image of the song bank and the Java build.
//   songgen --out DIR        writes DIR/songbank/data/image01.xm … image27.xm,
//   DIR/java/data/module.xm songgen --out DIR --only N   one image (0 = the Java image) songgen
//   --report         prints the song and effect tables for tools/songgen/README.md songgen --dump N
//   prints image N's order list and patterns as a tracker shows them
#include "bank.h"
#include "usage.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Its return value becomes the process exit status, 1 for any malformed command line.
int usage() {
    std::fprintf(stderr, "usage: songgen --out DIR [--only N] | songgen --report\n");
    return 1;
}

// Prints the order list and then each pattern in rows of hex-numbered cells, one column per
// channel, read row-major from `cells` (index r × channels + c).
void dump(const xmw::Module& m) {
    static const char* const names[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                          "F#", "G-", "G#", "A-", "A#", "B-"};
    std::printf("orders:");
    for (int o : m.orders)
        std::printf(" %d", o);
    std::printf("\n");
    for (std::size_t p = 0; p < m.patterns.size(); ++p) {
        const xmw::Pattern& pat = m.patterns[p];
        std::printf("pattern %zu (%d rows)\n", p, pat.rows);
        for (int r = 0; r < pat.rows; ++r) {
            std::printf("%02X", r);
            for (int c = 0; c < pat.channels; ++c) {
                const xmw::Cell& x = pat.cells[static_cast<std::size_t>(r * pat.channels + c)];
                // Note 97 is the XM key-off; notes 1..96 print as name and octave, so note 49
                // gives (48 % 12 = 0) "C-" and octave 48 / 12 = 4, that is C-4.
                if (x.note == 97)
                    std::printf("|== ");
                else if (x.note)
                    std::printf("|%s%d", names[(x.note - 1) % 12], (x.note - 1) / 12);
                else
                    std::printf("|...");
                // Instrument prints in decimal, volume in hex, and effect and parameter as one hex
                // digit and two; empty fields print as dots.
                x.instrument ? std::printf("%02d", x.instrument) : std::printf("..");
                x.volume ? std::printf("%02X", x.volume) : std::printf("..");
                (x.effect || x.param) ? std::printf("%X%02X", x.effect, x.param)
                                      : std::printf("...");
            }
            std::printf("\n");
        }
    }
}

// Prints two Markdown tables: one row per bank file, then, for every effect name, the images using
// it. Image 0 is shown as "Java", and an effect with no images shows a dash.
void report(const std::vector<songgen::BankFile>& files) {
    std::printf(
        "| image | title | key | style | structure | effects |\n|---|---|---|---|---|---|\n");
    for (const auto& f : files) {
        std::string effects;
        for (const std::string& e : f.effects)
            effects += (effects.empty() ? "" : ", ") + e;
        std::printf("| %s | %s | %s | %s | %s | %s |\n",
                    f.image ? std::to_string(f.image).c_str() : "Java", f.info.title.c_str(),
                    f.info.key.c_str(), f.info.style.c_str(), f.info.structure.c_str(),
                    effects.c_str());
    }
    std::printf("\n| effect | images |\n|---|---|\n");
    for (const std::string& name : songgen::allEffectNames()) {
        std::string images;
        for (const auto& f : files) {
            for (const std::string& e : f.effects) {
                if (e != name) continue;
                if (!images.empty()) images += ", ";
                images += f.image ? std::to_string(f.image) : "Java";
            }
        }
        std::printf("| %s | %s |\n", name.c_str(), images.empty() ? "—" : images.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    // -1 when --only is absent; it is passed to buildBank as it stands.
    int only = -1;
    bool wantReport = false;
    // An option that needs a value matches only when a value follows it; otherwise it falls
    // through to the usage message.
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--out") && k + 1 < argc) {
            out = argv[++k];
        } else if (!std::strcmp(argv[k], "--only") && k + 1 < argc) {
            only = std::atoi(argv[++k]);
        } else if (!std::strcmp(argv[k], "--dump") && k + 1 < argc) {
            // --dump composes one image and prints it at once, skipping buildBank and ignoring any
            // other options. std::atoi gives 0 for non-numeric text, which selects image 0.
            dump(songgen::composeImage(std::atoi(argv[++k])).module);
            return 0;
        } else if (!std::strcmp(argv[k], "--report")) {
            wantReport = true;
        } else {
            return usage();
        }
    }
    // At least one of --out and --report is needed.
    if (out.empty() && !wantReport) return usage();
    // Errors from composing the bank or from the filesystem end the run with status 1.
    try {
        const auto files = songgen::buildBank(only);
        if (wantReport) report(files);
        if (!out.empty()) {
            for (const auto& f : files) {
                const std::filesystem::path path = std::filesystem::path(out) / f.path;
                // Each file's relative path is joined to DIR and its directories are created
                // before the file is opened.
                std::filesystem::create_directories(path.parent_path());
                std::ofstream file(path, std::ios::binary);
                file.write(reinterpret_cast<const char*>(f.bytes.data()),
                           static_cast<std::streamsize>(f.bytes.size()));
                // The stream state covers both a failed open and a failed write; the run stops at
                // the first failure, and files already written stay on disk.
                if (!file) {
                    std::fprintf(stderr, "songgen: cannot write %s\n", path.string().c_str());
                    return 1;
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "songgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
