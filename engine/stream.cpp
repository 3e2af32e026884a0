/*
 * Holds one callback table shared by every stream and wraps each opened handle in an allocated
 * Stream record; each wrapper forwards to its callback and returns null, 0 or nothing when the
 * stream or that callback is missing.
 */
#include "stream.h"

#include "allocation.h"

namespace tarvolin {

namespace {
// Zero-initialised, so until setStreamHooks installs a table every wrapper returns its neutral
// value.
StreamHooks hooks{};
}

void setStreamHooks(StreamOpenFn open, StreamCloseFn close, StreamReadFn read, StreamSeekFn seek,
                    StreamTellFn tell) {
    if (open && close && read && seek && tell)
        hooks = StreamHooks{open, close, read, seek, tell};
    else
        hooks = StreamHooks{};
}

const StreamHooks& streamHooks() {
    return hooks;
}

bool streamHooksComplete() {
    return hooks.open && hooks.close && hooks.read && hooks.seek && hooks.tell;
}

Stream* streamOpen(const char* name) {
    // An empty table is refused here rather than called through: the table is either whole or
    // empty, so the open entry alone tells.
    if (!hooks.open) return nullptr;
    Stream* stream = allocateRecords<Stream>();
    if (!stream) return nullptr;
    stream->handle = hooks.open(name);
    // A failed open releases the record at once, so a caller never receives a Stream without a
    // handle.
    if (!stream->handle) {
        releaseMemory(stream);
        return nullptr;
    }
    return stream;
}

void streamClose(Stream* stream) {
    if (!stream) return;
    if (hooks.close) hooks.close(stream->handle);
    releaseMemory(stream);
}

std::int32_t streamRead(void* buffer, std::int32_t count, Stream* stream) {
    if (!stream || !hooks.read) return 0;
    return hooks.read(buffer, count, stream->handle);
}

void streamSeek(Stream* stream, std::int32_t offset, std::int32_t whence) {
    if (!stream || !hooks.seek) return;
    hooks.seek(stream->handle, offset, whence);
}

std::int32_t streamTell(const Stream* stream) {
    if (!stream || !hooks.tell) return 0;
    return hooks.tell(stream->handle);
}

} // namespace tarvolin
