# The player library (libtarvolin-player, tarvolin-player.dll): its render equals the tool's, the
# device stream equals its render, pause and volume change the stream as documented, the Windows
# DLLs play under Wine, the README's programs work, the exports are the header's, and its fuzz
# target. Sourced by scripts/test.
player_dir=$(mktemp -d)
player_host=build/linux/lib/player/player_host
player_files=("$player_dir/busy.xm" songbank/data/image05.xm songbank/data/image18.xm
  songbank/data/image26.xm)

# Raw 16-bit stereo to WAV, for compare_streams.
player_wav() { sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" "$2"; }

player_module() {
  build/linux/tests/write_busy_module 8 "$player_dir/busy.xm" &&
    "$player_host" "$player_dir/busy.xm" render "$player_dir/api.raw" 441000 >/dev/null &&
    player_wav "$player_dir/api.raw" "$player_dir/api.wav"
}
step "player: a module and its render through the API" player_module

player_render_equals_tool() {
  local file rc=0
  for file in "${player_files[@]}"; do
    "$tool" render "$file" -o "$player_dir/tool.wav" --seconds 20 &&
      sox "$player_dir/tool.wav" -t raw "$player_dir/tool.raw" &&
      "$player_host" "$file" render "$player_dir/file.raw" 882000 >/dev/null &&
      cmp "$player_dir/tool.raw" "$player_dir/file.raw" &&
      echo "$(basename "$file"): 20 s equal" || rc=1
  done
  return $rc
}
step "player: the API's render equals tarvolin render, byte for byte" player_render_equals_tool

player_disk() { # player_disk NAME PLAY-ARGUMENTS...: plays 4 s on SDL's disk driver
  local name=$1 out
  shift
  out=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$player_dir/$name.raw" timeout 60 \
    "$player_host" "$player_dir/busy.xm" play 4000 "$@" 2>/dev/null) || return 1
  echo "$out" | tr '\n' ' '
  echo
  expect_lines "$out" "play 0" "playing 1" "stop 0" "close 0"
}

player_device_stream() {
  player_disk device && build/linux/tests/compare_streams device "$player_dir/device.raw" \
    "$player_dir/api.wav"
}
step "player: the device stream (SDL disk driver) equals the API's render" player_device_stream

player_pause() {
  player_disk paused pause 1500 700 &&
    python3 tests/player/stream_check.py paused "$player_dir/paused.raw" "$player_dir/api.raw" 0.4
}
step "player: pause and resume insert silence, nothing of the song skipped or repeated" player_pause

player_volume() {
  local segment
  player_disk volume volume 0.25 1000 &&
    segment=$(python3 tests/player/stream_check.py divergence "$player_dir/volume.raw" \
      "$player_dir/api.raw") &&
    echo "the volume took effect at segment $segment" &&
    "$player_host" "$player_dir/busy.xm" render "$player_dir/volume-api.raw" 441000 0.25 \
      $((segment * 884)) >/dev/null &&
    player_wav "$player_dir/volume-api.raw" "$player_dir/volume-api.wav" &&
    build/linux/tests/compare_streams device "$player_dir/volume.raw" "$player_dir/volume-api.wav"
}
step "player: a volume change mid-play is the render scaled from a segment boundary on" player_volume

step "player: exports of the .so and both DLLs are the header's names" \
  tests/player/check_player_exports.sh build

# The Windows DLL in player_host.exe under Wine: its render equals the Linux render, and what it
# plays through winmm to PulseAudio, recorded, equals the render.
player_wine() { # player_wine win64|win32 WINE
  local preset=$1 wine=$2 dir prefix out recorder rc
  dir=$(mktemp -d)
  prefix=$(mktemp -d)
  cp build/$preset/lib/player/tarvolin-player.dll build/$preset/lib/player/player_host.exe \
    "$player_dir/busy.xm" "$dir/"
  export WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d WINEPREFIX=$prefix
  timeout 120 "$wine" wineboot -i >/dev/null 2>&1
  (cd "$dir" && timeout 120 "$wine" player_host.exe busy.xm render win.raw 441000 \
    </dev/null >/dev/null 2>&1)
  cmp "$dir/win.raw" "$player_dir/api.raw" && echo "$preset render: 10 s equal to Linux's"
  rc=$?
  parec -d out.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=20 \
    >"$player_dir/$preset.raw" &
  recorder=$!
  sleep 1
  out=$(cd "$dir" && timeout 120 "$wine" player_host.exe busy.xm play 5000 </dev/null 2>/dev/null |
    tr -d '\r')
  sleep 1
  kill -INT "$recorder"
  wait "$recorder" 2>/dev/null
  timeout 30 wineserver -k 2>/dev/null
  unset WINEDEBUG WINEDLLOVERRIDES WINEPREFIX
  rm -rf "$dir" "$prefix"
  echo "$out" | tr '\n' ' '
  echo
  [ $rc -eq 0 ] && expect_lines "$out" "play 0" "playing 1" "stop 0" "close 0" &&
    build/linux/tests/compare_streams recording "$player_dir/$preset.raw" "$player_dir/api.wav" 5
}
if start_pulseaudio; then
  step "player: the win64 DLL under Wine renders and plays, the recording equals the render" \
    player_wine win64 /usr/lib/wine/wine64
  # 32-bit Wine needs a machine that executes i386 code.
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    step "player: the win32 DLL under Wine renders and plays, the recording equals the render" \
      player_wine win32 wine
  else
    skip "player: the win32 DLL under Wine" "this machine does not execute 32-bit (i386) programs"
  fi
  stop_pulseaudio
else
  skip "player: the Windows DLLs under Wine" "PulseAudio did not start"
fi

# Installed: find_package(Tarvolin) and pkg-config build the example; the README's C program and
# Python lines work as written, on SDL's disk driver, and what they play equals the render.
player_installed() {
  local prefix rc
  prefix=$(mktemp -d)
  cmake --install build/linux --prefix "$prefix" >/dev/null &&
    tests/player/readme_programs.sh "$prefix" "$player_dir/busy.xm" "$player_dir/api.raw"
  rc=$?
  rm -rf "$prefix"
  return $rc
}
step "player: installed, the example and the README's C and Python programs" player_installed

step "player: fuzz open-from-memory and render (30s, ASan+UBSan)" env FUZZ_NO_BUILD=1 \
  scripts/fuzz 30 fuzz_player

rm -rf "$player_dir"
