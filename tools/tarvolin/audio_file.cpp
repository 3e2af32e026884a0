/*
 * Writes 16-bit stereo 44100 Hz audio through libsndfile into a hidden temporary file beside the
 * target, then syncs it and renames it over the target. libsndfile reaches the file only through
 * the virtual-I/O callbacks below, which keep the first errno in AudioFile::error so that failures
 * report the system's reason. Callers go openAudioFile, then writeFrames as often as needed, then
 * closeAudioFile; after a failure elsewhere, or when writeFrames fails, they call
 * abandonAudioFile. Failures in openAudioFile after mkstemp and in closeAudioFile unlink the
 * temporary file themselves.
 */
#include "audio_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tool {

namespace {

// A WAV file counts its size in 32 bits: 4 GiB less the header, and some room to spare.
constexpr std::int64_t wavDataLimit = 0xFFFFFFFFll - 0x10000;

// The extension is the text after the last dot, lowercased, so "Song.WAV" gives "wav"; a name with
// no dot gives "" and false. Each frame is 4 bytes (2 channels of 2 bytes), so more than
// 1073725439 frames, about 6.76 hours at 44100 Hz, passes wavDataLimit and switches to RF64.
bool formatFor(const std::string& path, std::int64_t frames, int& format) {
    const auto dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "wav")
        format = (frames * 4 > wavDataLimit ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
    else if (extension == "flac")
        format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    else if (extension == "ogg")
        format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else
        return false;
    return true;
}

// libsndfile reaches the file through these, so that the tool sees the system's own errors.
AudioFile& fileOf(void* user) {
    return *static_cast<AudioFile*>(user);
}

sf_count_t fileLength(void* user) {
    struct stat status {};
    // A failed fstat returns -1 as the length.
    if (fstat(fileOf(user).descriptor, &status) != 0) return -1;
    return status.st_size;
}

sf_count_t fileSeek(sf_count_t offset, int whence, void* user) {
    const off_t at = lseek(fileOf(user).descriptor, offset, whence);
    // Only the first failure is kept, so a later error cannot hide the one that started the
    // trouble.
    if (at < 0 && fileOf(user).error == 0) fileOf(user).error = errno;
    return at;
}

sf_count_t fileRead(void* buffer, sf_count_t count, void* user) {
    const ssize_t n = read(fileOf(user).descriptor, buffer, static_cast<std::size_t>(count));
    // A read error is passed on as zero bytes read and is not kept in error.
    return n < 0 ? 0 : n;
}

sf_count_t fileWrite(const void* buffer, sf_count_t count, void* user) {
    AudioFile& file = fileOf(user);
    const auto* bytes = static_cast<const char*>(buffer);
    sf_count_t done = 0;
    // write may write less than asked or be interrupted, so the loop retries until every byte is
    // written; a write that returns 0 counts as ENOSPC.
    while (done < count) {
        const ssize_t n =
            write(file.descriptor, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (file.error == 0) file.error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    return done;
}

sf_count_t fileTell(void* user) {
    return lseek(fileOf(user).descriptor, 0, SEEK_CUR);
}

// The functions sit in SF_VIRTUAL_IO's member order: length, seek, read, write, tell.
SF_VIRTUAL_IO fileIo{fileLength, fileSeek, fileRead, fileWrite, fileTell};

std::string reasonFor(const AudioFile& file, const char* fallback) {
    return file.error != 0 ? std::strerror(file.error) : fallback;
}

// Resets the descriptor and the name after use, so a second call does nothing.
void removeTemporary(AudioFile& file) {
    if (file.descriptor >= 0) close(file.descriptor);
    file.descriptor = -1;
    if (!file.temporary.empty()) unlink(file.temporary.c_str());
    file.temporary.clear();
}

} // namespace

bool openAudioFile(AudioFile& file, const std::string& target, std::int64_t frames,
                   std::string& why) {
    std::error_code error;
    // The error_code overload does not throw; a target that does not exist yet is simply not a
    // directory.
    if (std::filesystem::is_directory(target, error)) {
        why = "it is a directory";
        return false;
    }
    int format = 0;
    if (!formatFor(target, frames, format)) {
        why = "use .wav, .flac or .ogg";
        return false;
    }
    const std::filesystem::path path(target);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // A hidden ".name.XXXXXX" in the target's own folder keeps the later rename within one
    // filesystem; mkstemp rewrites the X's in place in the string.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        why = std::strerror(errno);
        return false;
    }
    file.target = target;
    file.temporary = pattern;
    file.descriptor = descriptor;
    file.error = 0;
    // mkstemp makes the file private; the result gets what any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);

    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = format;
    // The AudioFile is the callbacks' user pointer, so it must stay at the same address until
    // sf_close.
    file.sound = sf_open_virtual(&fileIo, SFM_WRITE, &info, &file);
    if (!file.sound) {
        why = reasonFor(file, "the audio library refused the format");
        removeTemporary(file);
        return false;
    }
    return true;
}

bool writeFrames(AudioFile& file, const short* frames, std::int64_t count, std::string& why) {
    // A short count or an errno kept by a callback during this write both count as failure.
    if (sf_writef_short(file.sound, frames, count) == count && file.error == 0) return true;
    why = reasonFor(file, "the audio library could not write");
    return false;
}

bool closeAudioFile(AudioFile& file, std::string& why) {
    // sf_close writes the final header, so write errors can first show up here.
    const bool closed = sf_close(file.sound) == 0;
    file.sound = nullptr;
    if (!closed || file.error != 0) {
        why = reasonFor(file, "the audio library could not finish the file");
        removeTemporary(file);
        return false;
    }
    // fsync comes before the rename, so that the name only ever points at data that has reached
    // the disk.
    if (fsync(file.descriptor) != 0 || close(file.descriptor) != 0) {
        why = std::strerror(errno);
        file.descriptor = -1;
        removeTemporary(file);
        return false;
    }
    file.descriptor = -1;
    // On POSIX, rename replaces an existing target in one step.
    if (rename(file.temporary.c_str(), file.target.c_str()) != 0) {
        why = std::strerror(errno);
        removeTemporary(file);
        return false;
    }
    // Clearing the name keeps a later abandonAudioFile from unlinking the file now at the target.
    file.temporary.clear();
    return true;
}

void abandonAudioFile(AudioFile& file) {
    // Works at any stage: an unopened file has no sound, no descriptor and no temporary name.
    if (file.sound) sf_close(file.sound);
    file.sound = nullptr;
    removeTemporary(file);
}

} // namespace tool
