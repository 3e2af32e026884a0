#!/usr/bin/env bash
# Runs the Windows host programs under 64-bit Wine on a private Xvfb display, driven by
# host_driver.exe: the tester's dialog template (both architectures), the tester end to end, the
# tester whose dialog cannot be created, and the demo form.
#   tests/hosts/wine_hosts.sh WIN64_BUILD WIN32_BUILD SONGBANK_DLL JAVA_DLL [LOG [PROGRAMS_BUILD]]
# The driver is always the x86_64 one; the tester and demo come from PROGRAMS_BUILD (WIN64_BUILD
# unless given), and SONGBANK_DLL and JAVA_DLL are of the same architecture. LOG is the probe
# libraries' call log ("-" when the libraries keep none, as the real builds do). Exit status 0 when
# every check passed.
set -uo pipefail
win64=$(realpath "$1") win32=$(realpath "$2") songbank=$(realpath "$3") java=$(realpath "$4")
log=${5:-}
programs=$(realpath "${6:-$1}")
[ -z "$log" ] || [ "$log" = - ] || log=$(realpath "$log")
work=$(mktemp -d)
[ -n "$log" ] || log=$work/calls.log

# shellcheck source=tests/hosts/wine_session.sh
source "$(dirname "$0")/wine_session.sh"

failed=0
driver template "$win64/TarvolinTester.exe" "$win32/TarvolinTester.exe" || failed=1
driver tester "$programs/TarvolinTester.exe" "$songbank" "$java" "$log" || failed=1
driver no-dialog "$programs/TarvolinTester.exe" || failed=1
driver demo "$programs/TarvolinDemo.exe" "$songbank" "$java" "$log" || failed=1

wine_session_end
exit "$failed"
