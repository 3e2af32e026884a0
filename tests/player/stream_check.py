#!/usr/bin/env python3
"""Checks what SDL's disk driver received from the player library against its API render.

  stream_check.py paused DEVICE.raw RENDER.raw MIN_GAP_SECONDS
    The stream must be the render with one stretch of silence (the pause) inserted, at least
    MIN_GAP_SECONDS long: nothing of the render skipped or repeated around it.
  stream_check.py divergence DEVICE.raw RENDER.raw
    Prints the first engine segment (884 frames) in which the stream differs from the render.

Both files are raw 16-bit stereo. The device stream may begin with silence played before the
device started."""
import sys

FRAME = 4
SEGMENT = 884 * FRAME


def first_sound(data, start=0):
    i = start
    while i < len(data) and data[i] == 0:
        i += 1
    return i


def aligned(device, render):
    """The device stream from the render's first frame on."""
    lead = (first_sound(device) - first_sound(render)) // FRAME * FRAME
    if lead < 0:
        sys.exit("stream_check: the stream sounds before the render does")
    return device[lead:]


def common_prefix(a, b):
    n = min(len(a), len(b))
    lo, hi = 0, n
    while lo < hi:  # largest prefix length with a[:k] == b[:k]
        mid = (lo + hi + 1) // 2
        if a[:mid] == b[:mid]:
            lo = mid
        else:
            hi = mid - 1
    return lo // FRAME * FRAME


def paused(device, render, min_gap):
    stream = aligned(device, render)
    p = common_prefix(stream, render)
    if p == len(stream):
        sys.exit("stream_check: no pause in the stream")
    gap = (first_sound(stream, p) - first_sound(render, p)) // FRAME * FRAME
    if gap < min_gap * 44100 * FRAME:
        sys.exit(f"stream_check: a gap of {gap / FRAME / 44100:.3f} s where the pause should be")
    rest = stream[p + gap:]
    if len(rest) < 44100 * FRAME:
        sys.exit("stream_check: less than a second after the pause")
    if rest != render[p:p + len(rest)]:
        sys.exit(f"stream_check: after the pause the stream leaves the render at "
                 f"{common_prefix(rest, render[p:]) / FRAME / 44100 + p / FRAME / 44100:.3f} s")
    print(f"pause at {p / FRAME / 44100:.3f} s for {gap / FRAME / 44100:.3f} s; "
          f"{len(rest) / FRAME / 44100:.3f} s after it equal to the render")


def divergence(device, render):
    stream = aligned(device, render)
    p = common_prefix(stream, render)
    if p >= min(len(stream), len(render)):
        sys.exit("stream_check: the stream never leaves the render")
    print(p // SEGMENT)


def main():
    with open(sys.argv[2], "rb") as f:
        device = f.read()
    with open(sys.argv[3], "rb") as f:
        render = f.read()
    if sys.argv[1] == "paused":
        paused(device, render, float(sys.argv[4]))
    elif sys.argv[1] == "divergence":
        divergence(device, render)
    else:
        sys.exit(__doc__)


main()
