/* Plays an XM file given on the command line through the player library, until Enter or, with a
 * second argument, for that many seconds.
 *
 *   tarvolin-player FILE.xm [SECONDS] */
#include <tarvolin/player.h>

#include <stdio.h>
#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
/* Sleep takes whole milliseconds; any fraction of one is dropped. */
static void waitSeconds(double seconds) {
    Sleep((DWORD)(seconds * 1000));
}
#else
#include <time.h>
/* Splits the seconds into whole and nanosecond parts, e.g. 2.5 gives 2 s and 500000000 ns. */
static void waitSeconds(double seconds) {
    struct timespec t;
    t.tv_sec = (time_t)seconds;
    t.tv_nsec = (long)((seconds - (double)t.tv_sec) * 1e9);
    nanosleep(&t, NULL);
}
#endif

int main(int argc, char** argv) {
    tarvolin_song* song = NULL;
    int order = 0, row = 0;
    double seconds = 0;
    int result;
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE.xm [SECONDS]\n", argv[0]);
        return 2;
    }
    result = tarvolin_open_file(argv[1], &song);
    if (result != TARVOLIN_OK) {
        fprintf(stderr, "%s: %s\n", argv[1], tarvolin_error_message(result));
        return 1;
    }
    printf("\"%s\": %d channels, %d orders, %d instruments\n", tarvolin_title(song),
           tarvolin_channels(song), tarvolin_orders(song), tarvolin_instruments(song));
    result = tarvolin_play(song);
    if (result != TARVOLIN_OK) {
        fprintf(stderr, "cannot play: %s\n", tarvolin_error_message(result));
        tarvolin_close(song);
        return 1;
    }
    if (argc >= 3) {
        /* atof gives 0 for text that is not a number, so the wait ends at once. */
        waitSeconds(atof(argv[2]));
    } else {
        printf("playing; press Enter to stop\n");
        /* getchar returns at the first character, which a terminal delivers when Enter is pressed. */
        getchar();
    }
    /* The position is read while the song is still open, just before closing it. */
    tarvolin_position(song, &order, &row, &seconds);
    printf("stopped at order %d, row %d, %.1f s\n", order, row, seconds);
    tarvolin_close(song);
    return 0;
}
