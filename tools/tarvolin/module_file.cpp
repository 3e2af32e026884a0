/*
 * loadModuleFile takes module bytes from a file or from an embedded image, checks the XM
 * signature, and warns when readLayout finds that a file on disk is cut short. It then points the
 * file-level `served` at those bytes and installs memory-stream hooks, so that createModule reads
 * the module from memory. `served` is shared state that each load replaces, and it points into the
 * ModuleFile's vector, so the vector must not move or be resized while the loader reads it.
 */
#include "module_file.h"

#include "commands.h"
#include "memory_stream.h"
#include "module_layout.h"
#include "single_image.h"
#include "song_bank.h"
#include "stream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace tool {

namespace {

// Set just before each createModule call; openServed reads through it.
const std::vector<std::uint8_t>* served = nullptr;

void* openServed(const char*) {
    // The size fits in 32 bits, because readModuleFile refuses larger files and embedded images
    // count their lengths in int32.
    return tarvolin::memoryStreamCreate(served->data(), static_cast<std::int32_t>(served->size()));
}

constexpr char xmSignature[] = "Extended Module: ";

} // namespace

std::string describe(const ModuleSource& source) {
    // A selector is tested first and wins over --java and a path.
    if (source.selector != 0) return "song-bank selector " + std::to_string(source.selector);
    if (source.java) return "the Java module";
    return source.path;
}

std::vector<std::uint8_t> embeddedImage(const ModuleSource& source) {
    // With no selector this is the single image, which is what --java loads.
    const std::uint8_t* data = tarvolin::singleImageData();
    std::int32_t length = tarvolin::singleImageLength();
    if (source.selector != 0) {
        const std::int32_t image = tarvolin::imageForSelector(source.selector);
        data = tarvolin::imageData(image);
        length = tarvolin::imageLength(image);
    }
    return std::vector<std::uint8_t>(data, data + length);
}

namespace {

bool readModuleFile(const std::string& path, ModuleFile& file) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        fail("cannot read " + path + ": it is a directory");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    // The size comes from seeking to the end; tellg gives -1 for something that cannot seek.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        fail("cannot read " + path + ": not a regular file");
        return false;
    }
    // Memory streams count in 32 bits.
    if (size > std::numeric_limits<std::int32_t>::max()) {
        fail(path + " is too large to be a module");
        return false;
    }
    file.bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(file.bytes.data()), size)) {
        fail("cannot read " + path);
        return false;
    }
    return true;
}

} // namespace

bool loadModuleFile(const ModuleSource& source, ModuleFile& file) {
    const std::string path = describe(source);
    if (source.selector != 0 || source.java)
        file.bytes = embeddedImage(source);
    else if (!readModuleFile(source.path, file))
        return false;
    // sizeof counts the terminating NUL, so 17 signature bytes are compared.
    const std::size_t signatureLength = sizeof xmSignature - 1;
    if (file.bytes.size() < signatureLength ||
        std::memcmp(file.bytes.data(), xmSignature, signatureLength) != 0) {
        fail(path + " is not an XM module");
        return false;
    }
    // The loader plays what a cut file holds; the user learns what the rest would have been.
    if (source.selector == 0 && !source.java) {
        const ModuleLayout layout = readLayout(file.bytes);
        if (!layout.endedIn.empty())
            warn(path + " ends early, at byte " + std::to_string(file.bytes.size()) + ", inside " +
                 layout.endedIn + "; missing: " + layout.missing +
                 (layout.missing.find("instrument") == 0 || layout.missing.find("part of") == 0
                      ? " (they play as silence)"
                      : " (missing rows play empty, missing instruments as silence)"));
    }
    served = &file.bytes;
    tarvolin::setStreamHooks(openServed, tarvolin::memoryStreamClose, tarvolin::memoryStreamRead,
                             tarvolin::memoryStreamSeek, tarvolin::memoryStreamTell);
    // openServed ignores the name it is given.
    file.module.reset(tarvolin::createModule("!", nullptr));
    if (!file.module) {
        fail(path + " is a damaged or unsupported XM module");
        return false;
    }
    return true;
}

} // namespace tool
