#!/usr/bin/env bash
# Against an installed tree: the example program built with find_package(Tarvolin) and with
# pkg-config, the installed tarvolin-player, and the README's "Play your own music" C program and
# Python lines exactly as written. What they play on SDL's disk driver, and the WAV the Python
# lines render, must equal the player's render of the same file.
#   readme_programs.sh PREFIX MODULE.xm RENDER.raw   (RENDER.raw: the API's render of MODULE.xm)
set -uo pipefail
prefix=$1 module=$2 render=$3
cd "$(dirname "$0")/../.."
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compare=$root/build/linux/tests/compare_streams
sox -t raw -r 44100 -e signed -b 16 -c 2 "$render" "$work/render.wav" || exit 1
cp "$module" "$work/song.xm"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig

# The README section's code blocks, in order: the C program, then the Python lines.
readme_block() { # readme_block LANGUAGE
  awk -v lang="$1" '/^## Play your own music/{s=1;next} s&&/^## /{s=0}
    s&&$0=="```"lang{b=1;next} b&&/^```/{exit} b' README.md
}
readme_block c >"$work/song.c"
readme_block python >"$work/song.py"
[ -s "$work/song.c" ] && [ -s "$work/song.py" ] || { echo "README code blocks not found"; exit 1; }

cmake -S tests/player/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  >/dev/null && cmake --build "$work/consumer" >/dev/null || exit 1
SDL_AUDIODRIVER=dummy "$work/consumer/player_consumer" "$work/song.xm" 1 || exit 1
gcc -o "$work/pkg-player" examples/player.c $(pkg-config --cflags --libs tarvolin-player) &&
  SDL_AUDIODRIVER=dummy "$work/pkg-player" "$work/song.xm" 1 || exit 1
SDL_AUDIODRIVER=dummy "$prefix/bin/tarvolin-player" "$work/song.xm" 1 || exit 1
echo "ok: the example through find_package, pkg-config and the installed tarvolin-player"

gcc -Wall -Werror -o "$work/song" "$work/song.c" $(pkg-config --cflags --libs tarvolin-player) &&
  (cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=c.raw timeout 60 ./song 2>/dev/null) &&
  "$compare" device "$work/c.raw" "$work/render.wav" || exit 1
echo "ok: the README's C program"

(cd "$work" && LD_LIBRARY_PATH=$prefix/lib SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=python.raw \
  timeout 60 python3 song.py 2>/dev/null) || exit 1
sox "$work/song.wav" -t raw "$work/song.raw" && cmp "$work/song.raw" "$render" &&
  "$compare" device "$work/python.raw" "$work/render.wav" || exit 1
echo "ok: the README's Python lines: the WAV they render and what they play equal the render"
