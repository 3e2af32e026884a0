#pragma once
// An audio file written the safe way: into a temporary file beside the target, renamed into place
// only once everything is written, so that a failure never leaves a partial file behind. Errors
// carry the system's reason ("No space left on device").
#include <sndfile.h>

#include <cstdint>
#include <string>

namespace tool {

struct AudioFile {
    std::string target;
    std::string temporary;
    int descriptor = -1;
    int error = 0; // the first errno a write or seek met
    SNDFILE* sound = nullptr;
};

// Opens the temporary file and libsndfile on it. The format follows the target's extension
// (.wav 16-bit PCM, RF64 when `frames` would overflow a WAV's 32-bit sizes; .flac; .ogg). False
// with `why` set when it cannot be done.
bool openAudioFile(AudioFile& file, const std::string& target, std::int64_t frames,
                   std::string& why);

// Writes 16-bit stereo frames; false with `why` on failure.
bool writeFrames(AudioFile& file, const short* frames, std::int64_t count, std::string& why);

// Finishes the file and renames it into place; false with `why` (the temporary file is gone).
bool closeAudioFile(AudioFile& file, std::string& why);

// Drops the temporary file after a failure elsewhere.
void abandonAudioFile(AudioFile& file);

} // namespace tool
