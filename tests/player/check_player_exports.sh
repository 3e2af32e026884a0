#!/usr/bin/env bash
# The player library exports exactly the functions its header declares (tarvolin_*), from
# the Linux .so (SONAME libtarvolin-player.so.1) and both DLLs; the .def and version script list
# the same names; the DLLs import system DLLs only.
#   check_player_exports.sh BUILD_ROOT   (the folder holding build/<preset>/)
set -uo pipefail
root=${1:-build}
cd "$(dirname "$0")/../.."
status=0

. tests/support/exports.sh

declared=$(grep '^TARVOLIN_PLAYER_API' player/include/tarvolin/player.h |
  grep -o 'tarvolin_[a-z0-9_]*(' | tr -d '(' | sort | tr '\n' ' ')
echo "declared: $declared"
[ "$(wc -w <<<"$declared")" -ge 20 ] || { echo "FAILED: too few declarations found"; exit 1; }
expect "exports.def" "$(sed -n '/^EXPORTS/,$p' player/exports.def | tail -n +2 | tr -d ' ' |
  sort | tr '\n' ' ')" "$declared"
expect "exports.map" "$(sed -n '/global:/,/local:/p' player/exports.map | grep -o 'tarvolin_[a-z0-9_]*' |
  sort | tr '\n' ' ')" "$declared"

so=$root/linux/lib/player/libtarvolin-player.so.1
expect "exports of $so" "$(elf_exports "$so")" "$declared"
expect "SONAME of $so" "$(objdump -p "$so" | awk '/SONAME/ {print $2}')" "libtarvolin-player.so.1"

for preset in win32 win64; do
  case $preset in win32) objdump=i686-w64-mingw32-objdump ;; *) objdump=x86_64-w64-mingw32-objdump ;; esac
  dll=$root/$preset/lib/player/tarvolin-player.dll
  if [ ! -f "$dll" ] || [ ! -f "$root/$preset/lib/player/libtarvolin-player.dll.a" ]; then
    echo "FAILED: $dll or its import library is missing"
    status=1
    continue
  fi
  expect "exports of $dll" "$(pe_exports "$objdump" "$dll")" "$declared"
  for import in $(pe_imports "$objdump" "$dll"); do
    case $import in
      kernel32.dll | user32.dll | winmm.dll | msvcrt.dll) echo "ok: $dll imports $import" ;;
      *) echo "FAILED: $dll imports $import, not a system DLL"; status=1 ;;
    esac
  done
done
exit $status
