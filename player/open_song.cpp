// Opening and closing songs: the bytes are surveyed, loaded through a memory stream as the
// libraries load their embedded images, and their names copied; nothing of them is kept.
#include "api_lock.h"
#include "output_use.h"
#include "song.h"
#include "xm_survey.h"

#include "allocation.h"
#include "memory_stream.h"
#include "stream.h"
#include "tarvolin/player.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace tarvolin;
using namespace tarvolin::player;

namespace {

// These hold the bytes that openServed hands out while createModule loads. They are set just
// before the load and cleared after it, and the API lock keeps two opens from sharing them.
const std::uint8_t* servedData = nullptr;
std::int32_t servedSize = 0;

// The name is ignored: each open the loader makes during createModule gets a new memory stream
// over servedData.
void* openServed(const char*) {
    return memoryStreamCreate(servedData, servedSize);
}

// The song was built with placement new in raw memory, so its destructor runs before the memory is
// released.
void freeSong(tarvolin_song* song) {
    if (!song) return;
    destroyModule(song->module);
    releaseMemory(song->instrumentNames);
    releaseMemory(song->sampleNames);
    song->~tarvolin_song();
    releaseMemory(song);
}

// The first survey, with an empty sink, only judges the bytes. A second survey fills the names
// once the arrays exist, and its verdict is not checked because the same bytes already passed.
int openBytes(const std::uint8_t* data, std::size_t size, tarvolin_song** result) {
    const int verdict = surveyXm(data, size, NameSink{});
    if (verdict != TARVOLIN_OK) return verdict;

    // Zeroed memory leaves module, the name arrays and next null, so freeSong can run from any
    // failure point below.
    void* memory = allocateZeroed(1, sizeof(tarvolin_song));
    if (!memory) return TARVOLIN_ERROR_MEMORY;
    auto* song = ::new (memory) tarvolin_song{};
    song->volume.store(1.0f);
    song->looping = true;
    song->durationFrames = unmeasuredLength;

    servedData = data;
    // This narrowing relies on the survey having already refused modules too large for the engine,
    // which TARVOLIN_ERROR_UNSUPPORTED reports.
    servedSize = static_cast<std::int32_t>(size);
    setStreamHooks(openServed, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    // The name goes to openServed, which ignores it.
    song->module = createModule("!", nullptr);
    // This is cleared so that no pointer into the caller's buffer outlives the call.
    servedData = nullptr;
    // The survey has ruled out everything else the loader refuses.
    if (!song->module) {
        freeSong(song);
        return TARVOLIN_ERROR_MEMORY;
    }

    // A negative count is treated as no instruments.
    const std::int32_t instruments = std::max<std::int32_t>(song->module->instrumentCount, 0);
    std::int32_t samples = 0;
    for (std::int32_t i = 0; i < instruments; ++i)
        samples += song->module->instruments[i].sampleCount;
    // A count of zero leaves the pointer null, as song.h allows.
    if (instruments > 0) song->instrumentNames = allocateRecords<Name>(std::size_t(instruments));
    if (samples > 0) song->sampleNames = allocateRecords<Name>(std::size_t(samples));
    if ((instruments > 0 && !song->instrumentNames) || (samples > 0 && !song->sampleNames)) {
        freeSong(song);
        return TARVOLIN_ERROR_MEMORY;
    }
    // The counts passed here bound how many names the survey may write into each array.
    surveyXm(
        data, size,
        NameSink{&song->title, song->instrumentNames, instruments, song->sampleNames, samples});
    // This leaves the length unmeasured while another song has the output, and it is measured
    // later.
    measureDuration(song);
    // The song joins the list only once it is fully built, so isOpen never accepts a partly built
    // one.
    enlist(song);
    *result = song;
    return TARVOLIN_OK;
}

// The whole file, or null with the reason in `error`.
std::uint8_t* readFile(const char* path, std::size_t& size, int& error) {
    std::FILE* file = std::fopen(path, "rb");
    error = TARVOLIN_ERROR_FILE;
    if (!file) return nullptr;
    std::uint8_t* bytes = nullptr;
    // A directory opens, but the first read fails; an empty file is no module.
    const int first = std::fgetc(file);
    // An empty file reads EOF with no error, so the result is NOT_XM. The length stays -1 and null
    // is returned.
    if (first == EOF && !std::ferror(file)) error = TARVOLIN_ERROR_NOT_XM;
    long length = -1;
    if (first != EOF && std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    // A failed seek or tell, or a length of 0, returns null with the preset FILE error.
    if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        size = static_cast<std::size_t>(length);
        bytes = static_cast<std::uint8_t*>(allocateZeroed(size, 1));
        if (!bytes) error = TARVOLIN_ERROR_MEMORY;
        // A short read frees the buffer and reports FILE.
        if (bytes && std::fread(bytes, 1, size, file) != size) {
            releaseMemory(bytes);
            bytes = nullptr;
            error = TARVOLIN_ERROR_FILE;
        }
    }
    std::fclose(file);
    return bytes;
}

} // namespace

extern "C" {

int tarvolin_open_memory(const void* data, size_t size, tarvolin_song** song) {
    if (!song) return TARVOLIN_ERROR_ARGUMENT;
    *song = nullptr;
    // *song is already null here, so every later failure leaves it null.
    if (!data) return TARVOLIN_ERROR_ARGUMENT;
    ApiLock lock;
    return openBytes(static_cast<const std::uint8_t*>(data), size, song);
}

int tarvolin_open_file(const char* path, tarvolin_song** song) {
    if (!song) return TARVOLIN_ERROR_ARGUMENT;
    *song = nullptr;
    if (!path) return TARVOLIN_ERROR_ARGUMENT;
    ApiLock lock;
    std::size_t size = 0;
    int error = TARVOLIN_OK;
    std::uint8_t* bytes = readFile(path, size, error);
    if (!bytes) return error;
    // The song keeps nothing of the bytes, so they are freed whatever openBytes returns.
    const int result = openBytes(bytes, size, song);
    releaseMemory(bytes);
    return result;
}

int tarvolin_close(tarvolin_song* song) {
    ApiLock lock;
    if (!song) return TARVOLIN_ERROR_ARGUMENT;
    if (!isOpen(song)) return TARVOLIN_ERROR_SONG;
    // The output is released first, so no render or device thread still uses the module when
    // freeSong destroys it. Delisting then makes later calls with this pointer return SONG.
    releaseOutput(song);
    delist(song);
    freeSong(song);
    return TARVOLIN_OK;
}

} // extern "C"
