// Reads dialog 106 out of a tester executable (any architecture: it is mapped as data) and
// compares it byte for byte with the template that tester_template.h describes.
#include "driver.h"
#include "tester_template.h"

#include <cstdio>

namespace {

// Builds a resource image in little-endian byte order, the order in which resources are stored.
class TemplateWriter {
  public:
    void word(WORD value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    void dword(DWORD value) {
        word(static_cast<WORD>(value & 0xFFFF));
        word(static_cast<WORD>(value >> 16));
    }
    // A negative coordinate keeps its 16-bit two's complement pattern.
    void coordinate(short value) { word(static_cast<WORD>(value)); }
    void byte(unsigned char value) { bytes.push_back(value); }
    // Writes each UTF-16 unit including the terminating zero, which the template needs.
    void text(const wchar_t* value) {
        do
            word(static_cast<WORD>(*value));
        while (*value++ != 0);
    }
    // Pads with zero bytes to a multiple of 4; every control entry in an extended template begins
    // on such a boundary.
    void alignToDword() {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    std::vector<unsigned char> bytes;
};

// Lays out the extended dialog header, its font, then one entry per control, in the order the
// dialog manager reads them.
std::vector<unsigned char> expectedTemplate() {
    TemplateWriter out;
    out.word(1);      // dlgVer
    out.word(0xFFFF); // signature of an extended template
    out.dword(0);     // helpID
    out.dword(0);     // exStyle
    out.dword(testerStyle);
    // The control count must equal the number of entries written below, so it comes from the same
    // array.
    out.word(static_cast<WORD>(std::size(testerControls)));
    out.coordinate(0);
    out.coordinate(0);
    out.coordinate(testerWidth);
    out.coordinate(testerHeight);
    out.word(0); // no menu
    // A zero word also stands for "no caption" in some templates; here the caption follows as its
    // own string.
    out.word(0); // the predefined dialog class
    out.text(testerCaption);
    out.word(testerFontPoints);
    out.word(0); // weight: the font's own
    out.byte(0); // not italic
    out.byte(DEFAULT_CHARSET);
    out.text(testerFont);
    for (const auto& control : testerControls) {
        out.alignToDword();
        out.dword(0); // helpID
        out.dword(control.extendedStyle);
        out.dword(control.style);
        out.coordinate(control.x);
        out.coordinate(control.y);
        out.coordinate(control.width);
        out.coordinate(control.height);
        out.dword(control.id);
        // 0xFFFF followed by a word means the class is given by atom, not by name.
        out.word(0xFFFF);
        out.word(control.classAtom);
        out.text(control.text);
        // A zero word says there is no creation data, so the next control starts after padding.
        out.word(0); // no creation data
    }
    return out.bytes;
}

void checkTemplate(const std::string& executable) {
    // Mapped as data only, so no code runs and an executable of another architecture loads as
    // well.
    HMODULE image = LoadLibraryExA(executable.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!expect(image != nullptr, executable + ": mapped as data")) return;
    HRSRC resource = FindResourceExA(image, MAKEINTRESOURCEA(5) /* RT_DIALOG */,
                                     MAKEINTRESOURCEA(testerDialogId), testerLanguage);
    if (expect(resource != nullptr, executable + ": dialog 106 in English (United States)")) {
        const auto* data =
            static_cast<const unsigned char*>(LockResource(LoadResource(image, resource)));
        const std::vector<unsigned char> actual(data, data + SizeofResource(image, resource));
        const auto expected = expectedTemplate();
        // Counts matching leading bytes; the report names this offset and the actual size.
        size_t firstDifference = 0;
        while (firstDifference < actual.size() && firstDifference < expected.size() &&
               actual[firstDifference] == expected[firstDifference])
            ++firstDifference;
        // Equal sizes and no difference before the end are both needed: a prefix of the expected
        // bytes alone would not pass.
        const bool same = actual.size() == expected.size() && firstDifference == actual.size();
        expect(same, executable + ": template of " + std::to_string(expected.size()) + " bytes" +
                         (same ? std::string()
                               : ", differs at byte " + std::to_string(firstDifference) +
                                     " (size " + std::to_string(actual.size()) + ")"));
    }
    FreeLibrary(image);
}

} // namespace

// The failure counter covers every check made so far in the process, not just these executables.
int runTemplateCheck(const std::vector<std::string>& executables) {
    for (const auto& executable : executables)
        checkTemplate(executable);
    return failureCount() == 0 ? 0 : 1;
}
