# Sourced by the Wine host scripts: a private Xvfb display and Wine prefix under $work, and Wine set
# up so that a crashing program ends (no crash debugger, which would hold the step's pipes). Sets
# DISPLAY and WINEPREFIX; wine_session_end stops both.
export WINEDLLOVERRIDES="winedbg.exe=d" WINEDEBUG=${WINEDEBUG_HOSTS:--all}
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "wine session: Xvfb did not start"
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
  exit 1
fi
export DISPLAY=:$(cat "$work/display") WINEPREFIX=$work/prefix

wine_session_end() {
  timeout 60 wineserver -k 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}

# Runs the 64-bit driver with its output in a file (never a pipe: a program Wine leaves behind
# could hold a pipe open and the step would never end), then shows it without the open-file
# dialog's complaint about the Z: drive's label, which is not ours.
run_driver() {
  timeout 600 /usr/lib/wine/wine64 "$win64/tests/hosts/host_driver.exe" "$@" \
    >"$work/driver.txt" 2>&1 </dev/null
  local rc=$?
  grep -av 'FS volume label and serial are not available' "$work/driver.txt"
  [ "$rc" -eq 124 ] && echo "host_driver $1: timed out"
  return "$rc"
}
driver() {
  local rc
  run_driver "$@"
  rc=$?
  # A program that ends with exit code -1 and no fault line is the open Wine finding of
  # docs/RELIABILITY.md (seen also where the library is never loaded): the check runs once more,
  # and says so. A crash of ours prints Wine's fault line and is never run again.
  if [ "$rc" -ne 0 ] && grep -aq 'code -1' "$work/driver.txt" && ! grep -aq 'Unhandled' "$work/driver.txt"; then
    echo "host_driver $1: a program ended with exit code -1 without a fault; the check runs once more"
    run_driver "$@"
    rc=$?
  fi
  return "$rc"
}
