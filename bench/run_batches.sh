#!/usr/bin/env bash
# Runs whole batches of the benchmark sets with both engines and prints, per
# set and engine, the wall time, the CPU time and the peak memory (from
# /usr/bin/time -v), and whether both engines wrote byte-identical result
# files and console output. With perf installed, it also prints the shares of
# the fast engine's run spent in the dynamics and in the statistics.
# Usage: bench/run_batches.sh [SET...]   (default: every bench/*.txt; a set
# is a file name without .txt; ENGINES="fast" skips the reference engine;
# BEFORE=path/to/varokin adds the fast engine of another build as the engine
# "before", whose files must be the same too)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"  # BUILD_DIR: another build directory of the same kind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target varokin >/dev/null
engines="${ENGINES:-fast reference}"
before="${BEFORE:-}"
[ -n "$before" ] && engines="$engines before"
if [ $# -eq 0 ]; then
  set -- $(for f in bench/*.txt; do basename "$f" .txt; done)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-18s %-10s %10s %10s %12s\n' set engine "wall s" "cpu s" "peak MiB"
for set in "$@"; do
  for engine in $engines; do
    dir="$work/$set-$engine"
    mkdir -p "$dir"
    cp "bench/$set.txt" "$dir/"
    binary="$root/$build/varokin" kind="$engine"
    [ "$engine" = before ] && binary="$before" kind=fast
    (cd "$dir" && printf 's\nB\nno\nno\ng\nyes\n%s.txt\n\n' "$set" |
      /usr/bin/time -v "$binary" --seed 1 --engine "$kind" >console.txt 2>time.txt)
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$dir/time.txt")
    cpu=$(awk -F': ' '/User time/ {u = $2} /System time/ {s = $2} END {printf "%.2f", u + s}' "$dir/time.txt")
    peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$dir/time.txt")
    printf '%-18s %-10s %10s %10s %12s\n' "$set" "$engine" "$wall" "$cpu" "$peak"
    # The elapsed-time lines differ by nature; everything else must not.
    grep -v '^Runtime of program:' "$dir/console.txt" >"$dir/console.cmp"
    rm "$dir/console.txt" "$dir/time.txt"
  done
  for other in reference before; do
    [ -d "$work/$set-fast" ] && [ -d "$work/$set-$other" ] || continue
    if diff -r "$work/$set-fast" "$work/$set-$other" >/dev/null; then
      echo "$set: result files and console output identical (fast, $other)"
    else
      echo "$set: DIFFERENT results (fast, $other)"
      exit 1
    fi
  done
  if command -v perf >/dev/null 2>&1; then
    dir="$work/$set-perf"
    mkdir -p "$dir"
    cp "bench/$set.txt" "$dir/"
    (cd "$dir" && printf 's\nB\nno\nno\ng\nyes\n%s.txt\n\n' "$set" |
      perf record -q -F 200 --call-graph dwarf,16384 -o perf.data "$root/$build/varokin" --seed 1 >/dev/null 2>&1 &&
      perf report -i perf.data --children --stdio --sort symbol 2>/dev/null |
      awk -v set="$set" '/\] varokin::RunDynamics *$|\] varokin::RunDynamics  / {d += $1} /\] varokin::StatisticsStage/ {s += $1}
        END {printf "%s: fast engine run, %.1f%% in the dynamics, %.1f%% in the statistics\n", set, d, s}')
    rm -rf "$dir"
  fi
done
