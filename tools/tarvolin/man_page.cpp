/*
 * Builds a roff manual page around the same help text that CLI11 prints: the app's description and
 * usage, then one section per command except help, then fixed exit-status and see-also sections.
 * Every piece of help text passes through roffText, so roff prints it as written instead of
 * reading it as requests or escapes.
 */
#include "man_page.h"

#include <sstream>

namespace tool {

namespace {

// Roff reads a leading '.' or '\'' as a request and '\' as an escape.
std::string roffText(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // "\&" is a zero-width character, so the line no longer starts with the request character.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // Only the character after a newline starts a line; the first character of the text counts
        // as one too.
        lineStart = c == '\n';
    }
    return out;
}

} // namespace

std::string manPage(CLI::App& app) {
    std::ostringstream page;
    page << ".TH TARVOLIN 1 \"\" \"tarvolin " TARVOLIN_VERSION "\" \"User Commands\"\n"
         << ".SH NAME\ntarvolin \\- play, render and inspect XM tracker music\n"
         << ".SH SYNOPSIS\n.B tarvolin\n.I command\n[\n.I options\n]\n"
         << ".SH DESCRIPTION\n"
         << roffText(app.get_description()) << "\n"
         << ".PP\nThe text below is what\n.B tarvolin \\-\\-help\nand\n"
         << ".B tarvolin help\n.I command\nprint.\n"
         << ".SH USAGE\n.nf\n"
         << roffText(app.help()) << ".fi\n";
    for (CLI::App* command : app.get_subcommands({})) {
        // The help command is left out of the page.
        if (command->get_name() == "help") continue;
        page << ".SH \"" << command->get_name() << "\"\n.nf\n"
             << roffText(command->help()) << ".fi\n";
    }
    page << ".SH EXIT STATUS\n0 on success; 1 after one line on standard error that says what "
            "went wrong.\n"
         << ".SH SEE ALSO\nThe README and CHANGELOG installed with Tarvolin.\n";
    return page.str();
}

} // namespace tool
