/* Plays a moment of music through the installed library and reports the results. */
#include <stdio.h>
#include <tarvolin.h>

int main(void) {
    unsigned char started = play();
    unsigned char stopped = stop();
    unsigned char again = stop();
    printf("play=%d stop=%d stop-again=%d\n", started, stopped, again);
    return started == 1 && stopped == 1 && again == 0 ? 0 : 1;
}
