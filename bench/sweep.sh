#!/usr/bin/env bash
# The benchmark sweep: bench/sweep.csv (8 sets, migration 0.01 to 0.4, on a
# 129 x 129 grid of about 400 000 individuals) with 4 replicates each, 32
# tasks, run with --jobs 1 and with --jobs 2. Prints the wall time of each,
# the speed-up, and the peak memory of the whole process tree (the run and
# its task processes, their resident sizes summed, sampled every 0.05 s),
# and checks that both runs wrote the same bytes.
# Usage: bench/sweep.sh [PATH/TO/varokin]   (default: build/varokin)
#        REPLICATES=n JOBS="1 2 4" bench/sweep.sh ...
set -euo pipefail
cd "$(dirname "$0")/.."
varokin=$(realpath "${1:-build/varokin}")
replicates=${REPLICATES:-4}
jobs_list=${JOBS:-"1 2"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The largest sum of resident sizes (kB) of pid and its children while pid runs.
peak_tree_kb() {
  local pid=$1 peak=0 kb
  while [ -e "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; do
    kb=$(ps -o rss= -p "$pid" --ppid "$pid" 2>/dev/null | awk '{ sum += $1 } END { print sum + 0 }')
    [ "$kb" -gt "$peak" ] && peak=$kb
    sleep 0.05
  done
  echo "$peak"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
printf '%-8s %10s %9s %16s\n' "--jobs" "wall (s)" "speed-up" "peak memory (MB)"
first_wall=""
first_jobs=${jobs_list%% *}
for jobs in $jobs_list; do
  start=$(date +%s.%N)
  "$varokin" run bench/sweep.csv --replicates "$replicates" --seed 1 --jobs "$jobs" --out "$work/jobs-$jobs" \
    >/dev/null 2>"$work/jobs-$jobs.err" &
  pid=$!
  peak=$(peak_tree_kb "$pid")
  wait "$pid" || { echo "--jobs $jobs failed:"; cat "$work/jobs-$jobs.err"; exit 1; }
  wall=$(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { print a - b }')
  [ -z "$first_wall" ] && first_wall=$wall
  printf '%-8s %10.1f %9.2f %16.1f\n' "$jobs" "$wall" "$(awk -v a="$first_wall" -v b="$wall" 'BEGIN { print a / b }')" \
    "$(awk -v kb="$peak" 'BEGIN { print kb / 1024 }')"
  if [ "$jobs" != "$first_jobs" ]; then
    diff -r "$work/jobs-$first_jobs" "$work/jobs-$jobs" >/dev/null ||
      { echo "--jobs $jobs wrote other bytes than --jobs $first_jobs"; exit 1; }
  fi
done
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg); the result files of every run are identical"
