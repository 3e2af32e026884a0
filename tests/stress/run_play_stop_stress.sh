#!/usr/bin/env bash
# play/stop cycles through a library build, split over hosts that run side by side, so that cycles
# of different hosts overlap as they would on a busy machine. Each host checks its own heap and
# threads before and after its share; all must pass. glibc's allocator runs without per-thread
# caches and with one arena: its count of bytes in use (mallinfo2) then counts exactly the blocks
# not freed, instead of also counting freed blocks that a cache holds.
#   run_play_stop_stress.sh STRESS_HOST LIBRARY CYCLES HOSTS EXPECTED_PLAY
set -uo pipefail
host=$1 library=$2 cycles=$3 hosts=$4 expected=$5
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
share=$(((cycles + hosts - 1) / hosts))
pids=()
for i in $(seq 1 "$hosts"); do
  GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.arena_max=1 \
    "$host" "$library" "$share" "$expected" "$i" >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { failed=$((failed + 1)); echo "host $((i + 1)) failed:"; tail -20 "$logs/$((i + 1)).log"; }
done
cat "$logs"/*.log | awk -F'[ =]' '
  /^cycles=/ { cycles += $2; plays += $4; twice += $6 }
  /^heap-bytes-before=/ { if ($2 != $4) grew++ }
  /^threads-before=/ { if ($2 != $4) left++ }
  /^failed-cycles=/ { bad += $2 }
  /^cycles-with-a-thread-still-exiting=/ { exiting += $2 }
  END { printf "hosts=%d cycles=%d plays=%d double-plays=%d failed-cycles=%d hosts-with-heap-growth=%d hosts-with-threads-left=%d cycles-with-a-thread-still-exiting=%d\n", '"$hosts"', cycles, plays, twice, bad, grew, left, exiting }'
echo "hosts that failed: $failed"
[ "$failed" -eq 0 ]
