# The library unloaded right after stop while it plays to the sound server, on busy cores: the
# stream's threads (libpulse's and the render thread) must be over when stop returns, and nothing
# the sound system allocated may be lost with the library (AddressSanitizer and LeakSanitizer).
unload_on_pulseaudio() {
  local rc
  start_pulseaudio || return 1
  SDL_AUDIODRIVER=pulseaudio timeout 300 "$unload_stress" "$asan_library" 30 1 2>&1 | tail -6
  rc=${PIPESTATUS[0]}
  stop_pulseaudio
  return "$rc"
}
step "closed while playing: the library unloaded right after stop on PulseAudio, 30 rounds, busy cores" \
  under_load unload_on_pulseaudio
