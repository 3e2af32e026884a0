#!/usr/bin/env bash
# Runs the Windows host programs under 64-bit Wine on a private Xvfb display, driven by
# host_driver.exe: the tester's dialog template (both architectures), the tester end to end, the
# tester whose dialog cannot be created, and the demo form.
#   tests/hosts/wine_hosts.sh WIN64_BUILD WIN32_BUILD SONGBANK_DLL JAVA_DLL [LOG]
# SONGBANK_DLL and JAVA_DLL are x86_64 libraries; LOG is the probe libraries' call log ("-" when
# the libraries keep none, as the real builds do). Exit status 0 when every check passed.
set -uo pipefail
win64=$(realpath "$1") win32=$(realpath "$2") songbank=$(realpath "$3") java=$(realpath "$4")
log=${5:-}
[ -z "$log" ] || [ "$log" = - ] || log=$(realpath "$log")
work=$(mktemp -d)
[ -n "$log" ] || log=$work/calls.log

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "wine_hosts: Xvfb did not start"
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
  exit 1
fi
export DISPLAY=:$(cat "$work/display") WINEPREFIX=$work/prefix WINEDEBUG=-all

driver() { # the open-file dialog complains on stderr about the Z: drive's label: not ours
  timeout 300 /usr/lib/wine/wine64 "$win64/tests/hosts/host_driver.exe" "$@" 2>&1 |
    grep -v 'FS volume label and serial are not available'
  return "${PIPESTATUS[0]}"
}

failed=0
driver template "$win64/TarvolinTester.exe" "$win32/TarvolinTester.exe" || failed=1
driver tester "$win64/TarvolinTester.exe" "$songbank" "$java" "$log" || failed=1
driver no-dialog "$win64/TarvolinTester.exe" || failed=1
driver demo "$win64/TarvolinDemo.exe" "$songbank" "$java" "$log" || failed=1

wineserver -k 2>/dev/null
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$work"
exit "$failed"
