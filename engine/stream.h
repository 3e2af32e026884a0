#pragma once
// The five stream callbacks a front end installs, and the engine's stream over their handle.
// The loader reads every module through these; it never touches a file or an image directly.
#include <cstdint>

namespace tarvolin {

using StreamOpenFn = void* (*)(const char* name);
using StreamCloseFn = void (*)(void* handle);
// Note the argument orders: the handle comes last in read and first in seek.
using StreamReadFn = std::int32_t (*)(void* buffer, std::int32_t count, void* handle);
using StreamSeekFn = void (*)(void* handle, std::int32_t offset, std::int32_t whence);
using StreamTellFn = std::int32_t (*)(void* handle);

struct StreamHooks {
    StreamOpenFn open;
    StreamCloseFn close;
    StreamReadFn read;
    StreamSeekFn seek;
    StreamTellFn tell;
};

struct Stream {
    void* handle;
};

// Installed whole or cleared whole: any null argument clears all five entries.
void setStreamHooks(StreamOpenFn open, StreamCloseFn close, StreamReadFn read, StreamSeekFn seek,
                    StreamTellFn tell);
const StreamHooks& streamHooks();
bool streamHooksComplete();

// Null when the table has no open callback, the open callback fails, or memory runs out.
Stream* streamOpen(const char* name);
void streamClose(Stream* stream);
std::int32_t streamRead(void* buffer, std::int32_t count, Stream* stream);
void streamSeek(Stream* stream, std::int32_t offset, std::int32_t whence);
std::int32_t streamTell(const Stream* stream);

} // namespace tarvolin
