/* Tarvolin: XM music in the background of your program.
 *
 * The song-bank library exports three functions without parameters:
 *   play   picks one of its songs at random, loads it and starts the music on the library's
 *          own render thread; 1 when the music started, 0 when it could not (no sound device).
 *   stop   ends the music and frees the song; 1 when something was stopped, 0 otherwise.
 *   about  shows the about box and returns the button that closed it.
 * Call them from one thread at a time, and call stop before unloading the library. */
#ifndef TARVOLIN_H
#define TARVOLIN_H

#if defined(__GNUC__) && !defined(_WIN32)
#define TARVOLIN_API __attribute__((visibility("default")))
#else
#define TARVOLIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

TARVOLIN_API unsigned char play(void);
TARVOLIN_API unsigned char stop(void);
TARVOLIN_API int about(void);

#ifdef __cplusplus
}
#endif

#endif
