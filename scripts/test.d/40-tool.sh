# The tarvolin tool as a user meets it, the installed package, and the README's examples.
# Sourced by scripts/test: uses step, skip, expect_lines and $tool. Pipelines end in grep without
# -q: under pipefail, a grep that stops reading early could fail the step with its writer's SIGPIPE.

tool_dir=$(mktemp -d)
short_xm=$tool_dir/short.xm
python3 tests/e2e/write_short_module.py "$short_xm"

# One plain line on stderr, status 1, no file written.
tool_bad_values() {
  local out=$tool_dir/bad.wav args expected message rc
  local cases=(
    "render --bank 3 -o $out --seconds nan|--seconds takes a number of seconds from 0.00002 (one frame) to 86400, not 'nan'"
    "render --bank 3 -o $out --seconds 0|not '0'"
    "render --bank 3 -o $out --seconds 1e-9|not '1e-9'"
    "render --bank 3 -o $out --seconds abc|not 'abc'"
    "render --bank 3 -o $out --seconds inf|not 'inf'"
    "render --bank 3 -o $out --seconds 86401|not '86401'"
    "render --bank 29 -o $out|--bank takes a song-bank selector from 1 to 28, not '29'"
    "render --bank 3 -o $out --loops 0|--loops takes a count from 1 to 1000, not '0'"
    "render --bank 3 -o $out --loops 2 --seconds 3|--seconds and --loops do not go together"
    "bank --pick -5|--pick takes a Unix time in whole seconds, 0 or more, not '-5'"
    "bank --pick 99999999999999999999999|not '99999999999999999999999'"
    "foo|unknown command foo"
    "help foo|unknown command foo"
    "|name a command: render, info, play or bank"
    "render --bank 3 -o $tool_dir|cannot write $tool_dir: it is a directory"
    "render --bank 3 -o $tool_dir/missing/x.wav|cannot write $tool_dir/missing/x.wav: No such file or directory"
    "render --bank 3 -o $tool_dir/x.mp3|cannot write $tool_dir/x.mp3: use .wav, .flac or .ogg"
  )
  for entry in "${cases[@]}"; do
    args=${entry%%|*}
    expected=${entry#*|}
    # shellcheck disable=SC2086
    message=$("$tool" $args 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" -ne 1 ] || [ "$(wc -l <<<"$message")" -ne 1 ] ||
      ! grep -qF -- "$expected" <<<"$message" || grep -q "[0-9]\{30\}" <<<"$message"; then
      echo "tarvolin $args: status $rc, said: $message (expected one line with: $expected)"
      return 1
    fi
    [ ! -e "$out" ] || { echo "tarvolin $args left $out"; return 1; }
  done
}
step "tool: bad values and commands get one plain line and write nothing" tool_bad_values

tool_help_version() {
  local version
  version=$(sed -n 's/^project(Tarvolin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  [ "$("$tool" --version)" = "tarvolin $version" ] || { echo "--version: $("$tool" --version)"; return 1; }
  "$tool" help | grep "^  render " >/dev/null &&
    "$tool" help render | grep -- "--loops" >/dev/null &&
    "$tool" --help | grep "^  bank " >/dev/null &&
    grep -q "^Version: $version$" build/linux/packaging/tarvolin.pc &&
    grep -q "set(PACKAGE_VERSION \"$version\")" build/linux/packaging/TarvolinConfigVersion.cmake &&
    grep -q "^\.TH TARVOLIN 1 .*tarvolin $version" build/linux/packaging/tarvolin.1 &&
    grep -q 'loops' build/linux/packaging/tarvolin.1
}
step "tool: help, --version and the man page share one version and one text" tool_help_version

# 4 rows × 6 ticks × 882 frames: the song once, three times, or exactly what --seconds says.
tool_render_lengths() {
  "$tool" render "$short_xm" -o "$tool_dir/once.wav" &&
    "$tool" render "$short_xm" -o "$tool_dir/thrice.flac" --loops 3 &&
    "$tool" render "$short_xm" -o "$tool_dir/exact.wav" --seconds 2.5 &&
    "$tool" render --bank 27 -o "$tool_dir/bank.ogg" || return 1
  [ "$(soxi -s "$tool_dir/once.wav")" = 21168 ] &&
    [ "$(soxi -s "$tool_dir/thrice.flac")" = 63504 ] &&
    [ "$(soxi -s "$tool_dir/exact.wav")" = 110250 ] &&
    # Selector 27's song lasts 48.279 s (tarvolin info); Vorbis keeps the length to the frame.
    [ "$(soxi -s "$tool_dir/bank.ogg")" = 2129124 ] ||
    { soxi -s "$tool_dir/once.wav" "$tool_dir/thrice.flac" "$tool_dir/exact.wav" "$tool_dir/bank.ogg"; return 1; }
  local left
  left=$(find "$tool_dir" -maxdepth 1 -name '.*' ! -name . -print)
  [ -z "$left" ] || { echo "temporary files left: $left"; return 1; }
}
step "tool: render writes the song once, --loops N times, --seconds exactly" tool_render_lengths

tool_info_and_bank() {
  local info bank
  info=$("$tool" info "$short_xm") && bank=$("$tool" bank) || return 1
  expect_lines "$info" "name: Short Square" "duration: 0:00.5 (0.480 s)" &&
    grep -q '^instrument 1: "square", samples 1' <<<"$info" &&
    grep -q '^  sample 1.1: "square wave", frames 32' <<<"$info" &&
    grep -qE '^27 +26 Little Lullaby +0:48\.3 ' <<<"$bank" &&
    [ "$(grep -c '^[0-9]' <<<"$bank")" = 28 ] &&
    expect_lines "$("$tool" info --bank 27)" "duration: 0:48.3 (48.279 s)"
}
step "tool: info shows the duration and names, bank the titles and durations" tool_info_and_bank

# A tmpfs of 1 MiB: the render runs out of room. Nothing is left behind, and the reason is the
# system's.
tool_full_disk() {
  local mnt=$tool_dir/tiny ext message rc=0
  for ext in wav flac ogg; do
    message=$("$tool" render --bank 3 -o "$mnt/song.$ext" 2>&1)
    if [ $? -ne 1 ] || [ "$message" != "tarvolin: cannot write $mnt/song.$ext: No space left on device" ]; then
      echo "$ext: $message"; rc=1
    fi
    if [ -n "$(ls -A "$mnt")" ]; then echo "$ext left:"; ls -la "$mnt"; rc=1; fi
  done
  "$tool" render "$short_xm" -o "$mnt/short.wav" && [ "$(soxi -s "$mnt/short.wav")" = 21168 ] || rc=1
  umount "$mnt"
  return $rc
}
mkdir -p "$tool_dir/tiny"
if mount -t tmpfs -o size=1m tmpfs "$tool_dir/tiny" 2>/dev/null; then
  step "tool: a full disk (1 MiB tmpfs) leaves nothing behind and says why" tool_full_disk
else
  skip "tool: a full disk (1 MiB tmpfs) leaves nothing behind and says why" "cannot mount a tmpfs here"
fi

# 24,400 s of 16-bit stereo is 4.3 GB: past what a WAV header can count.
tool_rf64() {
  local big=$tool_dir/big.wav rc=0
  "$tool" render --bank 27 -o "$big" --seconds 24400 || return 1
  [ "$(head -c 4 "$big")" = RF64 ] || { echo "header: $(head -c 16 "$big" | od -c | head -1)"; rc=1; }
  [ "$(soxi -s "$big")" = 1076040000 ] || { echo "soxi: $(soxi -s "$big")"; rc=1; }
  rm -f "$big"
  return $rc
}
if [ "$(df --output=avail -k "$tool_dir" | tail -1)" -gt 6000000 ]; then
  step "tool: a WAV past 4 GiB is written as RF64" tool_rf64
else
  skip "tool: a WAV past 4 GiB is written as RF64" "less than 6 GB free in $tool_dir"
fi

# play ends at the song's end (a 0.48 s song), or at --seconds with --loop.
tool_play_ends() {
  local start elapsed
  start=$(date +%s%N)
  SDL_AUDIODRIVER=dummy timeout 20 "$tool" play "$short_xm" </dev/null >"$tool_dir/play.out" || return 1
  elapsed=$((($(date +%s%N) - start) / 1000000))
  [ "$elapsed" -lt 5000 ] || { echo "play took $elapsed ms for a 0.48 s song"; return 1; }
  [ ! -s "$tool_dir/play.out" ] || { echo "play printed to a pipe:"; cat "$tool_dir/play.out"; return 1; }
  start=$(date +%s%N)
  SDL_AUDIODRIVER=dummy timeout 20 "$tool" play "$short_xm" --loop --seconds 3 </dev/null || return 1
  elapsed=$((($(date +%s%N) - start) / 1000000))
  # SDL's dummy device takes its small buffers a little faster than real time (it sleeps whole
  # milliseconds), so 3 s of sound pass in about 2 s: far past the song's end all the same.
  [ "$elapsed" -ge 1800 ] || { echo "--loop --seconds 3 ended after $elapsed ms"; return 1; }
}
step "tool: play stops at the song's end, --loop plays on" tool_play_ends

# A pseudo-terminal: one status line rewritten in place.
tool_play_status() {
  local out
  out=$(SDL_AUDIODRIVER=dummy timeout 30 python3 - "$tool" <<'PY'
import os, pty, select, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "play", "--bank", "27", "--seconds", "2"])
data = b""
while True:
    ready, _, _ = select.select([fd], [], [], 10)
    if not ready:
        break
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    data += chunk
os.waitpid(pid, 0)
last = data.split(b"\r")[-2].decode()
print(data.count(b"\r"), data.count(b"\n"))
print(last)
PY
)
  local counts last
  counts=$(head -1 <<<"$out")
  last=$(tail -1 <<<"$out")
  # About ten updates a second, one line ending (the last), and what is heard.
  [ "${counts% *}" -ge 10 ] && [ "${counts#* }" = 1 ] &&
    grep -qE '^Little Lullaby  0:0[12]\.[0-9] / 0:48\.3  order 1/20  pattern 0  row [0-9]+  Enter stops' <<<"$last" ||
    { echo "$out"; return 1; }
}
step "tool: play shows one status line on a terminal (pseudo-terminal)" tool_play_status

tool_no_device() {
  local message
  message=$(SDL_AUDIODRIVER=nosuch "$tool" play "$short_xm" 2>&1 </dev/null)
  [ $? -eq 1 ] &&
    [ "$message" = "tarvolin: no sound device could be opened (Audio target 'nosuch' not available); tarvolin render writes the song to a file instead" ] ||
    { echo "$message"; return 1; }
}
step "tool: without a device play says SDL's reason and suggests render" tool_no_device

# A file cut inside its patterns and one cut inside its instruments: both play, with a warning.
tool_cut_file() {
  local message
  head -c 3000 songbank/data/image05.xm >"$tool_dir/cut.xm"
  message=$("$tool" render "$tool_dir/cut.xm" -o "$tool_dir/cut.wav" 2>&1) &&
    [ "$message" = "tarvolin: warning: $tool_dir/cut.xm ends early, at byte 3000, inside pattern 6's data; missing: patterns 6-7, instruments 1-11 (missing rows play empty, missing instruments as silence)" ] &&
    [ "$(soxi -s "$tool_dir/cut.wav")" -gt 0 ] || { echo "$message"; return 1; }
  message=$("$tool" info songbank/data/image02.xm 2>&1 >/dev/null) &&
    [ "$message" = "tarvolin: warning: songbank/data/image02.xm ends early, at byte 45056, inside instrument 28's header; missing: instruments 28-128 (they play as silence)" ] ||
    { echo "$message"; return 1; }
  # The song bank's cut images are played as they are, without a word.
  [ -z "$("$tool" info --bank 1 2>&1 >/dev/null)" ]
}
step "tool: a file that ends early plays, with a warning saying where and what is missing" tool_cut_file

# The installed tree: manual page, licence, changelog, and the Qt demo finding the library where
# the install put it.
tool_installed() {
  local prefix rc=0
  prefix=$(mktemp -d)
  cmake --install build/linux --prefix "$prefix" >/dev/null || { rm -rf "$prefix"; return 1; }
  [ -f "$prefix/share/man/man1/tarvolin.1" ] && man -l "$prefix/share/man/man1/tarvolin.1" 2>/dev/null |
    grep "Render a module offline" >/dev/null || { echo "man page"; rc=1; }
  grep -q "^MIT License" "$prefix/share/doc/Tarvolin/LICENSE" &&
    [ -f "$prefix/share/doc/Tarvolin/CHANGELOG.md" ] || { echo "licence or changelog"; rc=1; }
  if [ -x "$prefix/bin/tarvolin-demo" ]; then
    env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy LD_DEBUG=files \
      timeout 5 "$prefix/bin/tarvolin-demo" 2>"$tool_dir/demo.log" >/dev/null
    grep -q "file=$prefix/lib/tarvolin/songbank/libTarvolin.so .*dynamically loaded" "$tool_dir/demo.log" ||
      { echo "the installed demo did not load $prefix/lib/tarvolin/songbank/libTarvolin.so"; rc=1; }
  fi
  rm -rf "$prefix"
  return $rc
}
step "packaging: man page, licence, changelog; the installed Qt demo finds its library" tool_installed

# The CMake package of a Windows build: a program built against the installed win64 tree links
# Tarvolin.dll through its import library.
tool_windows_package() {
  local prefix rc
  prefix=$(mktemp -d)
  cmake --install build/win64 --prefix "$prefix" >/dev/null &&
    cmake -S tests/consumer -B "$prefix/consumer" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
      -DTarvolin_DIR="$prefix/lib/cmake/Tarvolin" >/dev/null &&
    cmake --build "$prefix/consumer" >/dev/null &&
    x86_64-w64-mingw32-objdump -p "$prefix/consumer/consumer.exe" | grep "DLL Name: Tarvolin.dll" >/dev/null &&
    [ -f "$prefix/bin/Tarvolin.dll" ] && [ -f "$prefix/lib/libTarvolin.dll.a" ]
  rc=$?
  rm -rf "$prefix"
  return $rc
}
if [ -d build/win64 ]; then
  step "packaging: find_package(Tarvolin) with the win64 build (Tarvolin.dll, import library)" tool_windows_package
else
  skip "packaging: find_package(Tarvolin) with the win64 build (Tarvolin.dll, import library)" "no build/win64"
fi

# Every example of the README, exactly as written: the C ones compiled as C and as C++ against the
# installed tree, the Java one against the jar, the Windows one with MinGW and run under Wine,
# the tool's commands run in a folder holding song.xm.
readme_examples() {
  local prefix ex rc=0
  prefix=$(mktemp -d)
  ex=$prefix/examples
  python3 tests/e2e/readme_examples.py README.md "$ex" >/dev/null &&
    cmake --install build/linux --prefix "$prefix" >/dev/null || { rm -rf "$prefix"; return 1; }
  local flags
  flags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs tarvolin)
  # shellcheck disable=SC2086
  { gcc -Wall -Werror -o "$ex/linked" "$ex/linked.c" $flags &&
    g++ -Wall -Werror -x c++ -o "$ex/linked-cpp" "$ex/linked.c" $flags &&
    echo | SDL_AUDIODRIVER=dummy timeout 20 "$ex/linked" &&
    echo | SDL_AUDIODRIVER=dummy timeout 20 "$ex/linked-cpp"; } || { echo "linked.c"; rc=1; }
  { gcc -Wall -Werror -o "$ex/loaded" "$ex/loaded.c" -ldl &&
    g++ -Wall -Werror -x c++ -o "$ex/loaded-cpp" "$ex/loaded.c" -ldl &&
    echo | LD_LIBRARY_PATH=$prefix/lib/tarvolin/songbank SDL_AUDIODRIVER=dummy timeout 20 "$ex/loaded" &&
    echo | LD_LIBRARY_PATH=$prefix/lib/tarvolin/songbank SDL_AUDIODRIVER=dummy timeout 20 "$ex/loaded-cpp"; } ||
    { echo "loaded.c"; rc=1; }
  { javac -d "$ex" -cp "$prefix/share/java/tarvolin.jar" "$ex/Hello.java" &&
    echo | env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 60 java \
      -Djava.library.path="$prefix/lib/tarvolin/java" -cp "$prefix/share/java/tarvolin.jar:$ex" Hello |
      grep -x "true true 0" >/dev/null; } || { echo "Hello.java"; rc=1; }
  if command -v x86_64-w64-mingw32-gcc >/dev/null && [ -f build/win64/lib/songbank/Tarvolin.dll ]; then
    { x86_64-w64-mingw32-gcc -Wall -Werror -o "$ex/windows.exe" "$ex/windows.c" &&
      cp build/win64/lib/songbank/Tarvolin.dll "$ex/" &&
      WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d WINEPREFIX=$prefix/wine \
        timeout 180 /usr/lib/wine/wine64 "$ex/windows.exe" </dev/null >/dev/null 2>&1; } ||
      { echo "windows.c"; rc=1; }
    # The prefix's wine server lingers a few seconds after its last program.
    WINEPREFIX=$prefix/wine timeout 30 wineserver -w 2>/dev/null
  else
    echo "windows.c: built and run only with MinGW and build/win64"
  fi
  mkdir -p "$ex/tool" && cp "$short_xm" "$ex/tool/song.xm" && ln -s "$root/build" "$ex/tool/build"
  (cd "$ex/tool" && SDL_AUDIODRIVER=dummy timeout 120 bash -e ../tool.sh </dev/null >/dev/null) ||
    { echo "tool.sh"; rc=1; }
  rm -rf "$prefix"
  return $rc
}
step "README: every example built and run as written" readme_examples

mountpoint -q "$tool_dir/tiny" && umount "$tool_dir/tiny"
rm -rf "$tool_dir"
