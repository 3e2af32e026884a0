#include "pulse_output.h"

#include "allocation.h"
#include "output.h"

#include <pulse/pulseaudio.h>

namespace tarvolin::platform {

struct PulseOutput {
    pa_threaded_mainloop* loop; // libpulse's own thread, which runs every callback below
    pa_context* context;
    pa_stream* stream; // null until started and once stopped
    LoopingBuffer* source;
};

namespace {

// The server asks for more: hand it the next bytes of the looping buffer.
void write(pa_stream* stream, std::size_t requested, void* user) {
    auto* output = static_cast<PulseOutput*>(user);
    while (requested > 0) {
        void* data = nullptr;
        std::size_t length = requested;
        if (pa_stream_begin_write(stream, &data, &length) < 0 || !data || length == 0) return;
        // Whole frames only, so left and right never trade places.
        length &= ~std::size_t{3};
        if (length == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        pullLooping(*output->source, static_cast<std::uint8_t*>(data),
                    static_cast<std::uint32_t>(length));
        if (pa_stream_write(stream, data, length, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        requested = requested > length ? requested - length : 0;
    }
}

void contextChanged(pa_context*, void* user) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(user), 0);
}

void release(PulseOutput* output) {
    if (output->context) {
        pa_threaded_mainloop_lock(output->loop);
        pa_context_disconnect(output->context);
        pa_context_unref(output->context);
        pa_threaded_mainloop_unlock(output->loop);
    }
    pa_threaded_mainloop_stop(output->loop);
    pa_threaded_mainloop_free(output->loop);
    releaseMemory(output);
}

} // namespace

PulseOutput* openPulseOutput(LoopingBuffer* source) {
    auto* output = allocateRecords<PulseOutput>();
    if (!output) return nullptr;
    output->source = source;
    output->loop = pa_threaded_mainloop_new();
    if (!output->loop) {
        releaseMemory(output);
        return nullptr;
    }
    output->context = pa_context_new(pa_threaded_mainloop_get_api(output->loop), "Tarvolin");
    if (!output->context) {
        release(output);
        return nullptr;
    }
    pa_context_set_state_callback(output->context, contextChanged, output->loop);
    // A library playing background music must not start a sound server of its own.
    if (pa_context_connect(output->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(output->loop) < 0) {
        release(output);
        return nullptr;
    }
    pa_threaded_mainloop_lock(output->loop);
    pa_context_state_t state = pa_context_get_state(output->context);
    while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) {
        pa_threaded_mainloop_wait(output->loop);
        state = pa_context_get_state(output->context);
    }
    pa_threaded_mainloop_unlock(output->loop);
    if (state != PA_CONTEXT_READY) {
        release(output);
        return nullptr;
    }
    return output;
}

void startPulseOutput(PulseOutput* output) {
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = sampleRate;
    format.channels = 2;
    // About 186 ms in the server: enough not to underrun on a busy machine, and the stream
    // starts as soon as that much is there.
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = 8192 * 4;
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = static_cast<std::uint32_t>(-1);
    pa_threaded_mainloop_lock(output->loop);
    output->stream = pa_stream_new(output->context, "Music", &format, nullptr);
    if (output->stream) {
        pa_stream_set_write_callback(output->stream, write, output);
        // The stream plays or fails on its own; a failed one is never read, like a device whose
        // buffer never starts.
        pa_stream_connect_playback(output->stream, nullptr, &buffering, PA_STREAM_ADJUST_LATENCY,
                                   nullptr, nullptr);
    }
    pa_threaded_mainloop_unlock(output->loop);
}

void holdPulseOutput(PulseOutput* output, bool held) {
    pa_threaded_mainloop_lock(output->loop);
    if (output->stream) {
        pa_operation* cork = pa_stream_cork(output->stream, held ? 1 : 0, nullptr, nullptr);
        if (cork) pa_operation_unref(cork);
    }
    pa_threaded_mainloop_unlock(output->loop);
}

void stopPulseOutput(PulseOutput* output) {
    pa_threaded_mainloop_lock(output->loop);
    if (output->stream) {
        pa_stream_set_write_callback(output->stream, nullptr, nullptr);
        pa_stream_disconnect(output->stream);
        pa_stream_unref(output->stream);
        output->stream = nullptr;
    }
    pa_threaded_mainloop_unlock(output->loop);
}

void closePulseOutput(PulseOutput* output) {
    stopPulseOutput(output);
    release(output);
}

} // namespace tarvolin::platform
