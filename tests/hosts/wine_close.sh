#!/usr/bin/env bash
# The tester and the demo closed while they play, round after round, under Wine on a private Xvfb
# display: each must exit with code 0 every time.
#   tests/hosts/wine_close.sh WIN64_BUILD PROGRAMS_BUILD SONGBANK_DLL ROUNDS
# The driver is the x86_64 one; the tester and demo come from PROGRAMS_BUILD, SONGBANK_DLL is of
# the same architecture.
set -uo pipefail
win64=$(realpath "$1") programs=$(realpath "$2") songbank=$(realpath "$3") rounds=$4
work=$(mktemp -d)

# shellcheck source=tests/hosts/wine_session.sh
source "$(dirname "$0")/wine_session.sh"

driver close "$programs/TarvolinTester.exe" "$programs/TarvolinDemo.exe" "$songbank" "$rounds"
failed=$?
wine_session_end
exit "$failed"
