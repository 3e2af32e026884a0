/*
 * readLayout walks an XM image part by part (header, patterns, then instruments with their sample
 * headers and data), stepping by the sizes the bytes themselves declare. On the way it collects
 * the title, the tracker name and the instrument and sample names, and it notes the first part
 * that runs past the end of the bytes, together with what is missing after it. Reads past the end
 * give 0 or empty text rather than failing, so a cut file is still walked to the end of its
 * declared size.
 */
#include "module_layout.h"

#include <algorithm>

namespace tool {

namespace {

std::uint32_t u16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian; any value that would reach past the end reads as 0.
    if (at + 2 > b.size()) return 0;
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return u16At(b, at) | u16At(b, at + 2) << 16;
}

std::string range(const char* what, std::size_t first, std::size_t count) {
    // range("pattern", 2, 5) gives "patterns 3-5", and range("instrument", 4, 5) gives "instrument
    // 5".
    if (first + 1 == count) return std::string(what) + " " + std::to_string(first + 1);
    return std::string(what) + "s " + std::to_string(first + 1) + "-" + std::to_string(count);
}

// The header's size field sits at offset 60 and counts from there.
constexpr std::size_t headerFields = 60;

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Gives the number of continuation bytes from the lead byte; 9 marks a byte that cannot
        // start a character.
        const std::size_t extra = c < 0x80         ? 0
                                  : (c >> 5) == 6  ? 1
                                  : (c >> 4) == 14 ? 2
                                  : (c >> 3) == 30 ? 3
                                                   : 9;
        // For a multi-byte lead, this fails when its continuation bytes would run past the end;
        // for ASCII the test is never true. For example, 0xC3 0xA9 passes: 1 is less than 2, and
        // 0xA9 >> 6 is 2.
        if (extra == 9 || i + extra >= text.size() + (extra ? 0 : 1)) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}
constexpr std::size_t sampleHeaderBytes = 40;

} // namespace

std::string fieldText(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                      std::size_t length) {
    std::string raw;
    // Stops at a NUL, at the field's end or at the end of the bytes.
    for (std::size_t i = offset; i < offset + length && i < bytes.size() && bytes[i] != 0; ++i)
        raw += static_cast<char>(bytes[i]);
    // Trackers write UTF-8 or a one-byte code page; a field that is not UTF-8 is read as
    // Latin-1. Control characters become '?'.
    const bool utf8 = validUtf8(raw);
    std::string text;
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes 128 to 159 are control characters in Latin-1, so they become '?'. Any other high
        // byte is re-encoded: 0xE9 becomes 0xC3 0xA9.
        if (c < 32 || c == 127 || (c >= 128 && c < 160 && !utf8))
            text += '?';
        else if (c < 128 || utf8)
            text += ch;
        else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Trailing spaces, which trackers use as padding, are trimmed.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

ModuleLayout readLayout(const std::vector<std::uint8_t>& b) {
    ModuleLayout layout;
    // The title follows the 17-byte signature; the tracker name starts at 38, after a one-byte
    // separator.
    layout.title = fieldText(b, 17, 20);
    layout.tracker = fieldText(b, 38, 20);
    const std::size_t size = b.size();
    const std::uint32_t patternCount = u16At(b, 70);
    // Capped at 256, so a corrupt count cannot make the walk run on without end.
    const std::uint32_t instrumentCount = std::min<std::uint32_t>(u16At(b, 72), 256);
    // For example, a header size of 276 puts the first pattern at 336.
    std::size_t at = headerFields + u32At(b, headerFields);
    // Notes the first part the bytes run out in; later parts are missing whole.
    auto cut = [&](std::size_t end, const std::string& part, const std::string& missing) {
        if (end > size && layout.endedIn.empty()) {
            layout.endedIn = part;
            layout.missing = missing;
        }
    };
    cut(at, "the header", "every pattern and instrument");
    for (std::uint32_t p = 0; p < patternCount; ++p) {
        // A pattern header is taken as 9 bytes, with the packed data size as a u16 at offset 7.
        const std::size_t data = at + 9;
        at = data + u16At(b, at + 7);
        std::string missing = range("pattern", p, patternCount);
        if (instrumentCount) missing += ", " + range("instrument", 0, instrumentCount);
        cut(data, "pattern " + std::to_string(p + 1) + "'s header", missing);
        cut(at, "pattern " + std::to_string(p + 1) + "'s data", missing);
    }
    for (std::uint32_t i = 0; i < instrumentCount; ++i) {
        InstrumentNames names;
        names.name = fieldText(b, at + 4, 22);
        const std::uint32_t samples = std::min<std::uint32_t>(u16At(b, at + 27), 16);
        // The instrument's declared header size is at offset 0 but is taken as at least 29, so the
        // sample count at 27 lies inside it; samples are capped at 16.
        const std::size_t headerEnd = at + std::max<std::size_t>(u32At(b, at), 29);
        const std::string which = "instrument " + std::to_string(i + 1);
        cut(headerEnd, which + "'s header", range("instrument", i, instrumentCount));
        at = headerEnd;
        std::size_t dataBytes = 0;
        for (std::uint32_t j = 0; j < samples; ++j) {
            // Each 40-byte sample header holds the data length at 0 and the name at 18.
            names.samples.push_back(fieldText(b, at + 18, 22));
            dataBytes += u32At(b, at);
            at += sampleHeaderBytes;
        }
        cut(at, which + "'s sample headers", range("instrument", i, instrumentCount));
        // All of an instrument's sample data follows all of its sample headers.
        at += dataBytes;
        std::string missing = "part of " + which + "'s sample data";
        if (i + 1 < instrumentCount) missing += ", " + range("instrument", i + 1, instrumentCount);
        cut(at, which + "'s sample data", missing);
        layout.instruments.push_back(std::move(names));
    }
    // Where the image would end if every part it declares were present.
    layout.announcedBytes = at;
    return layout;
}

} // namespace tool
