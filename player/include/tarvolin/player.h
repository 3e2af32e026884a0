/* Tarvolin player: your own XM music through the Tarvolin engine.
 *
 * Open a song from memory or from a file, read its facts, render it into your buffers, or play it
 * in the background on the default sound device. Sound is 44100 frames per second, stereo, left
 * sample first, as 16-bit integers or as floats.
 *
 * Errors: every function that can fail returns a negative TARVOLIN_ERROR_* code (or NULL for the
 * ones that return text); tarvolin_error_message() turns a code into one line of English. Wrong
 * use is an error, never a crash: a NULL pointer, a song that was closed (or never opened), a
 * second song asked to play while one plays.
 *
 * One output per process. The engine has one set of mixing tables and one device: at any moment
 * at most one song uses the output, by playing or by rendering. The song that uses it keeps it
 * until tarvolin_stop() or tarvolin_close(); meanwhile tarvolin_play() and tarvolin_render_*() of
 * any other song fail with TARVOLIN_ERROR_BUSY. Any number of songs may be open at once.
 *
 * Threads. Every function may be called from any thread; the library serialises the calls (a call
 * waits while another is in progress). The music is rendered on the library's own thread, which
 * never calls back into your program. Stop the music (or close the song) before unloading the
 * library. */
#ifndef TARVOLIN_PLAYER_H
#define TARVOLIN_PLAYER_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define TARVOLIN_PLAYER_API
#elif defined(__GNUC__)
#define TARVOLIN_PLAYER_API __attribute__((visibility("default")))
#else
#define TARVOLIN_PLAYER_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define TARVOLIN_PLAYER_VERSION_MAJOR 1
#define TARVOLIN_PLAYER_VERSION_MINOR 0
#define TARVOLIN_PLAYER_VERSION_PATCH 0

/* Output frames per second of every render and of the device. */
#define TARVOLIN_SAMPLE_RATE 44100

enum {
    TARVOLIN_OK = 0,
    TARVOLIN_ERROR_ARGUMENT = -1,    /* a NULL pointer or a value out of range */
    TARVOLIN_ERROR_SONG = -2,        /* not an open song: closed, or never opened */
    TARVOLIN_ERROR_NOT_XM = -3,      /* the bytes are not an XM module */
    TARVOLIN_ERROR_DAMAGED = -4,     /* an XM module the engine cannot read safely */
    TARVOLIN_ERROR_UNSUPPORTED = -5, /* more than 32 channels, or larger than 2 GiB */
    TARVOLIN_ERROR_MEMORY = -6,      /* out of memory */
    TARVOLIN_ERROR_FILE = -7,        /* the file cannot be read */
    TARVOLIN_ERROR_DEVICE = -8,      /* no sound device can be opened */
    TARVOLIN_ERROR_BUSY = -9,        /* another song is playing or rendering */
    TARVOLIN_ERROR_STATE = -10,      /* not now: pause a song that does not play, ... */
    TARVOLIN_ERROR_ENDLESS = -11     /* the song does not come to an end within two hours */
};

/* One line of English for a code; never NULL (unknown codes get "unknown error"). */
TARVOLIN_PLAYER_API const char* tarvolin_error_message(int code);

/* The library's version as "MAJOR.MINOR.PATCH", and as MAJOR * 10000 + MINOR * 100 + PATCH. */
TARVOLIN_PLAYER_API const char* tarvolin_version(void);
TARVOLIN_PLAYER_API int tarvolin_version_number(void);

typedef struct tarvolin_song tarvolin_song;

/* Loads a song from size bytes at data. The bytes are read during the call only: the song keeps
 * everything it needs, so the buffer may be freed or changed as soon as the call returns. On
 * success *song is the new song and the result TARVOLIN_OK; on failure *song is NULL. */
TARVOLIN_PLAYER_API int tarvolin_open_memory(const void* data, size_t size, tarvolin_song** song);
/* Loads a song from a file (the path in the system's own encoding). */
TARVOLIN_PLAYER_API int tarvolin_open_file(const char* path, tarvolin_song** song);
/* Stops the song if it plays or renders, then frees it. The pointer is invalid afterwards: any
 * later call with it returns TARVOLIN_ERROR_SONG. */
TARVOLIN_PLAYER_API int tarvolin_close(tarvolin_song* song);

/* Song facts. Counts are >= 0, or a negative error code. Texts are the file's own bytes up to its
 * first NUL (at most 22 characters, trailing spaces removed), valid until the song is closed; NULL
 * for a bad song or index. Instruments are numbered from 1, as the tracker shows them; samples
 * within an instrument from 0. */
TARVOLIN_PLAYER_API const char* tarvolin_title(const tarvolin_song* song);
TARVOLIN_PLAYER_API int tarvolin_channels(const tarvolin_song* song);
TARVOLIN_PLAYER_API int tarvolin_orders(const tarvolin_song* song);
TARVOLIN_PLAYER_API int tarvolin_patterns(const tarvolin_song* song);
TARVOLIN_PLAYER_API int tarvolin_instruments(const tarvolin_song* song);
TARVOLIN_PLAYER_API int tarvolin_samples(const tarvolin_song* song, int instrument);
TARVOLIN_PLAYER_API const char* tarvolin_instrument_name(const tarvolin_song* song, int instrument);
TARVOLIN_PLAYER_API const char* tarvolin_sample_name(const tarvolin_song* song, int instrument,
                                                     int sample);

/* How long one pass of the song lasts, in seconds: from its first tick to the moment it would
 * start a row it has already played (jumps and restarts included; a pattern loop's repeats count
 * as new). TARVOLIN_ERROR_ENDLESS for a song that does not end within two hours, or within a
 * million ticks at tempos above 347 BPM (so that opening never takes long). The length is
 * measured when the song is opened; if another song had the output then, it is measured at the
 * first call, which fails with TARVOLIN_ERROR_BUSY while the output is still in use. */
TARVOLIN_PLAYER_API int tarvolin_duration(const tarvolin_song* song, double* seconds);

/* 1 (the default): the song plays over and over, as trackers play it. 0: it stops at its end (see
 * tarvolin_duration): the render ends there and the device falls silent, tarvolin_is_playing turns
 * 0 once the device has played the end, and the output is free again for any song. Takes effect
 * at the song's next play or first render. */
TARVOLIN_PLAYER_API int tarvolin_set_looping(tarvolin_song* song, int looping);

/* Renders the next frames of the song into the caller's buffer: frames × 2 values, left first.
 * The first call starts the song from its first tick; each call continues where the last one
 * ended. The result is the number of frames written: all of them while the song loops, fewer at
 * its end and then 0 when it stops at its end; or a negative error code. 16-bit frames are exactly
 * what the device plays. Float frames are the same mix before its conversion, scaled so that 1.0 is
 * full scale: multiplying by 32768, rounding to the nearest integer (ties to even) and clamping to
 * -32768..32767 gives the 16-bit frames. */
TARVOLIN_PLAYER_API long tarvolin_render_s16(tarvolin_song* song, int16_t* buffer, long frames);
TARVOLIN_PLAYER_API long tarvolin_render_f32(tarvolin_song* song, float* buffer, long frames);

/* Plays the song in the background on the default device, from its first tick. The output is
 * rendered about 2 seconds ahead of what the device plays. TARVOLIN_ERROR_BUSY while another song
 * plays or renders; TARVOLIN_ERROR_DEVICE when there is no device. Playing a song that plays (or
 * renders) starts it over. */
TARVOLIN_PLAYER_API int tarvolin_play(tarvolin_song* song);
/* Ends the song's playing or rendering and gives the output back; its next play or render starts
 * from the beginning. TARVOLIN_ERROR_STATE when the song neither plays nor renders. */
TARVOLIN_PLAYER_API int tarvolin_stop(tarvolin_song* song);
/* Pause holds the device where it is, at once; resume continues with the very next frame: nothing
 * is skipped or repeated, the stream is the same as without the pause. TARVOLIN_ERROR_STATE when
 * the song does not play, or is already paused (pause) or not paused (resume). */
TARVOLIN_PLAYER_API int tarvolin_pause(tarvolin_song* song);
TARVOLIN_PLAYER_API int tarvolin_resume(tarvolin_song* song);
/* 1 while the song plays on the device (also when paused), 0 otherwise (also once a song that
 * stops at its end has been played to it), or an error code. */
TARVOLIN_PLAYER_API int tarvolin_is_playing(const tarvolin_song* song);
/* 1 while the song is paused, 0 otherwise, or an error code. */
TARVOLIN_PLAYER_API int tarvolin_is_paused(const tarvolin_song* song);

/* The song's volume, 0.0 (silent) to 1.0 (as the song was written, the default): every value of
 * the mix is multiplied by it before its conversion, so 1.0 changes nothing. The change starts at
 * a segment boundary (segments are 884 frames): in a render, from the next segment rendered; while
 * the song plays, at the tenth segment after the one the device is playing, so it is heard within
 * about 0.25 s. */
TARVOLIN_PLAYER_API int tarvolin_set_volume(tarvolin_song* song, double volume);
TARVOLIN_PLAYER_API double tarvolin_volume(const tarvolin_song* song); /* negative: error */

/* Where the song is: while it plays, what the device has played (to within one segment of
 * 884 frames, about 20 ms); while it renders, the end of what was rendered; 0, 0, 0.0 otherwise.
 * Any of the three pointers may be NULL. */
TARVOLIN_PLAYER_API int tarvolin_position(const tarvolin_song* song, int* order, int* row,
                                          double* seconds);

#ifdef __cplusplus
}
#endif

#endif
