/* Plays Tarvolin's song bank until Enter: the smallest program that uses the library.
 * It loads the library at run time by path (as the tester does), so it needs no header or
 * import library; linking with -lTarvolin and calling play() and stop() directly works too.
 *
 *   tarvolin-play [LIBRARY]     default: the song-bank library of this build or installed tree,
 *                               then libTarvolin.so on the loader's path
 *
 * Exit status: 0 after the music played and stopped, 3 when no sound device could be opened,
 * 1 when the library cannot be loaded. */
#include <dlfcn.h>
#include <libgen.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

typedef unsigned char (*Entry)(void);

static void* openBesideProgram(void) {
    char program[PATH_MAX];
    char path[PATH_MAX + 32];
    ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return NULL;
    program[length] = '\0';
    const char* folder = dirname(program);
    /* The build tree, then an installed tree. */
    snprintf(path, sizeof path, "%s/../lib/songbank/libTarvolin.so", folder);
    void* library = dlopen(path, RTLD_NOW);
    if (!library) {
        snprintf(path, sizeof path, "%s/../lib/tarvolin/songbank/libTarvolin.so", folder);
        library = dlopen(path, RTLD_NOW);
    }
    return library ? library : dlopen("libTarvolin.so", RTLD_NOW);
}

int main(int argc, char** argv) {
    void* library = argc > 1 ? dlopen(argv[1], RTLD_NOW) : openBesideProgram();
    if (!library) {
        fprintf(stderr, "tarvolin-play: cannot load the library: %s\n", dlerror());
        return 1;
    }
    /* POSIX's way to turn dlsym's object pointer into a function pointer. */
    Entry play;
    Entry stop;
    *(void**)(&play) = dlsym(library, "play");
    *(void**)(&stop) = dlsym(library, "stop");
    if (!play || !stop) {
        fprintf(stderr, "tarvolin-play: the library has no play or stop\n");
        return 1;
    }
    if (!play()) {
        stop(); /* frees the loaded song */
        fprintf(stderr, "tarvolin-play: no sound device could be opened\n");
        return 3;
    }
    printf("Playing a song of Tarvolin's song bank. Press Enter to stop.\n");
    fflush(stdout);
    int c;
    while ((c = getchar()) != '\n' && c != EOF) {
    }
    stop();
    dlclose(library);
    return 0;
}
