# The engine's bits: the output and the voice records after every segment of 60 s of the busy
# fixture modules, hashed in every mixer loop variant this processor offers, against
# bench/render_hashes.txt. Sourced by scripts/test: uses step and skip.

render_bits() {
  local got
  got=$(timeout 300 build/linux/bin/tarvolin_bench --hashes 60 busy) || return 1
  echo "$got"
  awk 'NR == FNR { if ($1 !~ /^#/) expected[$1] = $2; next }
       { ++seen; if (expected[$1] != $3) { print "differs: " $0 " (expected " expected[$1] ")"; ++bad } }
       END { if (seen < 8) { print "only " seen + 0 " hashes"; exit 1 } exit bad > 0 }' \
    bench/render_hashes.txt - <<<"$got"
}

if [ -x build/linux/bin/tarvolin_bench ]; then
  step "render bits: busy modules in every mixer loop variant" render_bits
else
  skip "render bits: busy modules in every mixer loop variant" "tarvolin_bench not built"
fi
