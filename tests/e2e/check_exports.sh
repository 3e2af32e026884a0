#!/usr/bin/env bash
# Every library exports exactly its front end's names, and the Windows files import system DLLs only.
#   check_exports.sh BUILD_ROOT   (the folder holding build/<preset>/)
set -uo pipefail
root=${1:-build}
status=0
system_dlls='^(kernel32|user32|winmm|comdlg32|gdi32|msvcrt|advapi32)\.dll$'

. "$(dirname "$0")/../support/exports.sh"

check_pe() { # check_pe OBJDUMP FILE EXPECTED-EXPORTS
  local objdump=$1 file=$2 expected=$3
  if [ ! -f "$file" ]; then
    echo "FAILED: $file is missing"
    status=1
    return
  fi
  expect "exports of $file" "$(pe_exports "$objdump" "$file")" "$expected"
  local dll
  for dll in $(pe_imports "$objdump" "$file"); do
    if ! [[ $dll =~ $system_dlls ]]; then
      echo "FAILED: $file imports $dll, not a system DLL"
      status=1
    fi
  done
}

check_pe i686-w64-mingw32-objdump "$root/win32/lib/songbank/Tarvolin.dll" "about play stop "
check_pe i686-w64-mingw32-objdump "$root/win32/lib/java/Tarvolin.dll" \
  "_Java_zedu_Tarvolin_about@8 _Java_zedu_Tarvolin_play@8 _Java_zedu_Tarvolin_stop@8 "
check_pe x86_64-w64-mingw32-objdump "$root/win64/lib/songbank/Tarvolin.dll" "about play stop "
check_pe x86_64-w64-mingw32-objdump "$root/win64/lib/java/Tarvolin.dll" \
  "Java_zedu_Tarvolin_about Java_zedu_Tarvolin_play Java_zedu_Tarvolin_stop "

expect "exports of linux songbank" "$(elf_exports "$root/linux/lib/songbank/libTarvolin.so")" "about play stop "
expect "exports of linux java" "$(elf_exports "$root/linux/lib/java/libTarvolin.so")" \
  "Java_zedu_Tarvolin_about Java_zedu_Tarvolin_play Java_zedu_Tarvolin_stop "
exit $status
