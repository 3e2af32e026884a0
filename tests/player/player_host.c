/* Drives the player library from C for the end-to-end steps, on Linux and under Wine.
 *
 *   player_host FILE render OUT.raw FRAMES [VOLUME [AT]]
 *     Renders FRAMES frames through the API as raw 16-bit stereo, at VOLUME from the start, or
 *     from frame AT on.
 *   player_host FILE play MILLISECONDS [pause AT FOR] [volume VOLUME AT]
 *     Plays on the default device for MILLISECONDS; optionally pauses at AT ms for FOR ms, or
 *     sets the volume at AT ms. Each call's result is printed as "NAME CODE". */
#include "tarvolin/player.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
static void sleepMs(long ms) {
    Sleep((DWORD)ms);
}
#else
#include <time.h>
static void sleepMs(long ms) {
    struct timespec t;
    t.tv_sec = ms / 1000;
    t.tv_nsec = (ms % 1000) * 1000000L;
    nanosleep(&t, NULL);
}
#endif

static int report(const char* name, int code) {
    printf("%s %d\n", name, code);
    fflush(stdout);
    return code;
}

static int render(tarvolin_song* song, const char* path, long frames, double volume, long at) {
    FILE* out = fopen(path, "wb");
    int16_t buffer[2 * 4096];
    long done = 0;
    if (!out) return 1;
    while (frames > 0) {
        long n = frames < 4096 ? frames : 4096;
        if (done == at && report("volume", tarvolin_set_volume(song, volume)) != TARVOLIN_OK)
            return 1;
        if (done < at && done + n > at) n = at - done;
        done += n;
        long got = tarvolin_render_s16(song, buffer, n);
        if (got != n) return report("render", (int)got), 1;
        fwrite(buffer, 4, (size_t)n, out);
        frames -= n;
    }
    return fclose(out) == 0 ? 0 : 1;
}

static int play(tarvolin_song* song, long total, int argc, char** argv) {
    long pauseAt = -1, pauseFor = 0, volumeAt = -1, elapsed = 0;
    double volume = 1.0;
    int order = 0, row = 0;
    double seconds = 0;
    for (int i = 0; i + 2 < argc; i += 3) {
        if (strcmp(argv[i], "pause") == 0) {
            pauseAt = atol(argv[i + 1]);
            pauseFor = atol(argv[i + 2]);
        } else if (strcmp(argv[i], "volume") == 0) {
            volume = atof(argv[i + 1]);
            volumeAt = atol(argv[i + 2]);
        }
    }
    if (report("play", tarvolin_play(song)) != TARVOLIN_OK) return 1;
    while (elapsed < total) {
        if (elapsed == pauseAt) {
            if (report("pause", tarvolin_pause(song)) != TARVOLIN_OK) return 1;
            sleepMs(pauseFor);
            if (report("resume", tarvolin_resume(song)) != TARVOLIN_OK) return 1;
        }
        if (elapsed == volumeAt && report("volume", tarvolin_set_volume(song, volume)) != 0)
            return 1;
        sleepMs(10);
        elapsed += 10;
    }
    tarvolin_position(song, &order, &row, &seconds);
    printf("position %d %d %.3f\n", order, row, seconds);
    report("playing", tarvolin_is_playing(song));
    return report("stop", tarvolin_stop(song)) == TARVOLIN_OK ? 0 : 1;
}

int main(int argc, char** argv) {
    tarvolin_song* song = NULL;
    int result = 1;
    if (argc < 4) {
        fprintf(stderr, "usage: player_host FILE render OUT.raw FRAMES [VOLUME] | "
                        "FILE play MS [pause AT FOR] [volume V AT]\n");
        return 2;
    }
    int opened = tarvolin_open_file(argv[1], &song);
    if (opened != TARVOLIN_OK) {
        fprintf(stderr, "player_host: %s: %s\n", argv[1], tarvolin_error_message(opened));
        return 1;
    }
    printf("version %s, title \"%s\", %d channels\n", tarvolin_version(), tarvolin_title(song),
           tarvolin_channels(song));
    if (strcmp(argv[2], "render") == 0 && argc >= 5)
        result = render(song, argv[3], atol(argv[4]), argc >= 6 ? atof(argv[5]) : 1.0,
                        argc >= 7 ? atol(argv[6]) : 0);
    else if (strcmp(argv[2], "play") == 0)
        result = play(song, atol(argv[3]), argc - 4, argv + 4);
    report("close", tarvolin_close(song));
    return result;
}
