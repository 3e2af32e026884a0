# Reading what a library exports and imports, for the export checks (sourced, not run).
# The sourcing script starts with status=0 and exits with it.

expect() { # expect WHAT ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1: got [$2], expected [$3]"
    status=1
  fi
}

pe_exports() { # pe_exports OBJDUMP FILE: names in the export name table, sorted, on one line
  "$1" -p "$2" | awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&/^[ \t]*\[/{print $NF;next} t&&NF==0{t=0}' | sort | tr '\n' ' '
}

pe_imports() { # pe_imports OBJDUMP FILE: the DLLs it imports, lower case, one a line
  "$1" -p "$2" | awk '/DLL Name:/{print tolower($3)}' | sort -u
}

elf_exports() { # elf_exports FILE: defined dynamic symbols without versions, sorted, on one line
  nm -D --defined-only "$1" | awk '$2 ~ /^[TDBRW]$/ {print $3}' | sed 's/@.*//' | sort | tr '\n' ' '
}
