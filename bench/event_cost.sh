#!/usr/bin/env bash
# Cost per event of the dynamics, in CPU time and in instructions and
# simulated cache misses, over series of batch sets:
# - species: the species-rich set (32 x 32, Disp 1) with 50, 500, 2000 and
#   4900 species, the individuals growing with the species;
# - small:   the same sets on 4 x 4 cells with as many individuals per cell,
#   small enough to stay in the caches;
# - fixed:   the species counts of the first series with about 320 000
#   individuals;
# - side:    the large-grid set (100 species, Gaussian dispersal) on grids of
#   33 to 1025 cells a side, about four individuals per cell;
# - row2:    example row 2 of the template batch file (bench/template_row2.txt:
#   1025 x 1025 cells, one species);
# - row3:    example row 3 of the template batch file (200 x 200 cells, 200
#   species, 40 million individuals) with the succession study (Succ "succ").
#
# CPU: each set runs twice per engine with the same seed, for a short and a
# long goal of individuals handled; the cost per event is the difference of
# their CPU times over the difference of the individuals they handled (the
# final report's counts), so construction and statistics drop out. Each run is
# repeated REPEAT times (default 3) and the least CPU time kept, which keeps
# out most of what other work on the machine adds.
#
# Counts: callgrind counts the instructions and simulates the caches while
# the cycles run (--toggle-collect on RunCycles), for a goal of one cycle and
# one of two (eleven more on 4 x 4 cells, four more on row 2); the difference
# over the individuals handled in between is the count per event of cycles
# past the first (whose tallies make the fast engine's lists of the cells).
# The simulated caches are a first level of 48 KiB (12 ways) and a last level
# of 6 MiB (12 ways), 64-byte lines (CACHE="--D1=... --LL=..." for others).
# "LL" counts the data read and written past the last level. These counts do
# not depend on the load of the machine; they run first, JOBS (default 4) at
# a time, and the CPU runs after them, one at a time.
#
# Usage: bench/event_cost.sh [SERIES...]   (default: species small row2)
#   BEFORE=path/to/varokin adds the columns of another build's fast engine;
#   REFERENCE_SPECIES=n runs the reference engine's CPU figures only up to n
#   species (default 500: its full tally sorts every species row, about
#   n^2 / 2 comparisons per event, so 2000 species would take hours), and
#   REFERENCE_COUNTS=n its counts up to n species (default 50);
#   COUNTS=no leaves out the counts, CPU=no the CPU figures.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"  # BUILD_DIR: another build directory of the same kind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target varokin >/dev/null
reference_species="${REFERENCE_SPECIES:-500}"
reference_counts="${REFERENCE_COUNTS:-50}"
repeat="${REPEAT:-3}"
before="${BEFORE:-}"
counts="${COUNTS:-yes}"
cpu="${CPU:-yes}"
jobs="${JOBS:-4}"
cache="${CACHE:---D1=49152,12,64 --LL=6291456,12,64}"
if [ $# -eq 0 ]; then set -- species small row2; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

header="  Areal   SampA  maxSa   minSa  StepSa    IndFac  Method Species      maxD       minD   Dfluc  Flucmy FlucStD   DWD        SWD   Class   SWDmy  SWDStD   DWDmy  DWDStD  Aggreg AreaHet   RndHet    FracM    Scale1    Scale2  Birth   mig    SpecRate  DivInd   DFix   GridHet SpecM Succ Disp"

# species_line AREAL SPECIES MAXD INDFAC: the species-rich set (sample
# units no larger than the grid).
species_line() {
  local unit=$(($1 < 10 ? $1 : 10))
  printf '%7d %7d %6d %7d %7d %9.4f  lin %10d %9.4f 0.01000000   0.000   0.500   0.010   power   normal       6   3.000   1.000   0.900   0.000   2.000   0.000   rnd       super     2.000     1.500  0.100   0.100  0.00001000  sha       0.2   fix     r     no    1.0\n' \
    "$1" "$unit" "$unit" 1 1 "$4" "$2" "$3"
}
# side_line AREAL MAXD INDFAC: the large-grid set.
side_line() {
  printf '%7d %7d %6d %7d %7d %9.4f  lin        100 %9.4f 0.01000000   0.000   0.500   0.010   power   normal       6   3.000   1.000   0.900   0.000   2.000   5.000   rnd       rmd       2.300     1.300  0.100   0.100  0.00001000  sha       0.2   fix     r     no    0.5\n' \
    "$1" 16 16 1 8 "$3" "$2"
}
# row2_line INDFAC: row 2 of the template with another goal.
row2_line() {
  tail -n 1 bench/template_row2.txt | awk -v f="$1" '{$6 = sprintf("%.1f", f); print}'
}

# row3_line INDFAC: row 3 of the template, Succ "succ", with another goal.
row3_line() {
  printf '%s\n' "    200     100    100     100       1     100.0  all        200    10.000 0.00000000   0.000   0.500   0.010   rnd       logn      30   5.000   1.000   1.000   0.200   0.500  20.000   fix       super     2.500     3.000  0.020   0.001  1.00000000  evar      0.2   rnd     p     no    0.1" |
    awk -v f="$1" '{$6 = sprintf("%.2f", f); $34 = "succ"; print}'
}

# prepare DIR LINE: a run directory holding the batch file of LINE.
prepare() {
  rm -rf "$1" && mkdir -p "$1"
  printf '%s\n%s\n' "$header" "$2" >"$1/b.txt"
}
answers='s\nB\nno\nno\ng\nyes\nb.txt\n\n'
# handled_in CONSOLE: the individuals a run handled, from its final report:
# the regular births and deaths, each departure (emigrations) twice (its
# arrival, an immigration or a birth of the receiving cell, counts too), the
# births after emigrations and the deaths after immigrations.
handled_in() {
  awk -F: '/^Number of births: / {b = $2} /^Number of deaths: / {d = $2} /^Number of emigrations: / {e = $2}
    /^Number of births after emigrations: / {a = $2} /^Number of deaths after immigrations: / {i = $2}
    END {printf "%d\n", b + d + 2 * e + a + i}' "$1"
}

# run BINARY ENGINE LINE: prints "cpu-seconds individuals-handled".
run() {
  local dir="$work/run"
  prepare "$dir" "$3"
  # CPU time of the run to the microsecond (the child's resource usage).
  (cd "$dir" && printf "$answers" | python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=open("console.txt", "w"), stderr=subprocess.DEVNULL)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.6f" % (usage.ru_utime + usage.ru_stime))' "$1" --seed 1 --engine "$2" >time.txt)
  echo "$(cat "$dir/time.txt") $(handled_in "$dir/console.txt")"
}

# least BINARY ENGINE LINE: the run with the least CPU time of REPEAT.
least() {
  for _ in $(seq "$repeat"); do run "$@"; done | sort -n | head -n 1
}

# cost BINARY ENGINE SHORT_LINE LONG_LINE: microseconds per event, and the
# individuals the long run handled.
cost() {
  local short long
  short=$(least "$1" "$2" "$3")
  long=$(least "$1" "$2" "$4")
  echo "$short $long" | awk '{d = $4 - $2; if (d <= 0) printf "- %d", $4; else printf "%.3f %d", ($3 - $1) / d * 1e6, $4}'
}

# count DIR BINARY ENGINE LINE: callgrind of the cycles of one run; writes
# "instructions D1-misses LL-misses handled" to DIR/result.
count() {
  prepare "$1" "$4"
  (cd "$1" && printf "$answers" |
    valgrind --tool=callgrind --callgrind-out-file=cg.out --toggle-collect='varokin::RunCycles*' --cache-sim=yes \
      $cache "$2" --seed 1 --engine "$3" >console.txt 2>valgrind.txt)
  awk '/^events:/ {for (i = 2; i <= NF; i++) at[$i] = i}
       /^totals:/ {printf "%s %d %d", $at["Ir"], $at["D1mr"] + $at["D1mw"], $at["DLmr"] + $at["DLmw"]}' \
    "$1/cg.out" >"$1/result"
  echo " $(handled_in "$1/console.txt")" >>"$1/result"
  rm -f "$1/cg.out"
}

# per_event DIR: instructions, D1 and LL misses per event between the short
# and the long count of DIR.
per_event() {
  if [ ! -s "$1/short/result" ] || [ ! -s "$1/long/result" ]; then echo "- - -"; return; fi
  paste -d' ' "$1/short/result" "$1/long/result" | tr -s ' \n' '  ' |
    awk '{d = $8 - $4; if (d <= 0) print "- - -"; else printf "%.0f %.2f %.3f\n", ($5 - $1) / d, ($6 - $2) / d, ($7 - $3) / d}'
}

# The rows of the requested series: "SERIES SPECIES SIDE CPU_SHORT CPU_LONG
# COUNT_SHORT COUNT_LONG", one per line, the lines separated by tabs.
rows() {
  for series in "$@"; do
    case "$series" in
      species)
        # CPU goals a few cycles' events apart, more cycles for fewer
        # species (a cycle handles about as many individuals as the set has).
        printf 'species\t50\t32\t%s\t%s\t%s\t%s\n' "$(species_line 32 50 5.0 10.0)" "$(species_line 32 50 5.0 40.0)" \
          "$(species_line 32 50 5.0 0.5)" "$(species_line 32 50 5.0 1.5)"
        printf 'species\t500\t32\t%s\t%s\t%s\t%s\n' "$(species_line 32 500 5.0 2.0)" "$(species_line 32 500 5.0 8.0)" \
          "$(species_line 32 500 5.0 0.5)" "$(species_line 32 500 5.0 1.5)"
        printf 'species\t2000\t32\t%s\t%s\t%s\t%s\n' "$(species_line 32 2000 5.0 1.0)" "$(species_line 32 2000 5.0 3.0)" \
          "$(species_line 32 2000 5.0 0.5)" "$(species_line 32 2000 5.0 1.5)"
        printf 'species\t4900\t32\t%s\t%s\t%s\t%s\n' "$(species_line 32 4900 5.0 1.0)" "$(species_line 32 4900 5.0 2.0)" \
          "$(species_line 32 4900 5.0 0.5)" "$(species_line 32 4900 5.0 1.5)" ;;
      small)
        # 4 x 4 cells hold 1/64 of the individuals of 32 x 32: goals of many
        # more cycles for the same number of events
        # (CPU: about two million events; counts: cycles 2 to 12, or to 42
        # and 202 for the fewer individuals of 500 and 50 species).
        for goals in "50 500 4500 201.5" "500 50 450 41.5" "2000 12 112 11.5" "4900 5 45 11.5"; do
          read -r s short long counted <<<"$goals"
          printf 'small\t%s\t4\t%s\t%s\t%s\t%s\n' "$s" "$(species_line 4 "$s" 5.0 "$short")" \
            "$(species_line 4 "$s" 5.0 "$long")" "$(species_line 4 "$s" 5.0 1.5)" "$(species_line 4 "$s" 5.0 "$counted")"
        done ;;
      fixed)
        # maxD 5 x 500 / species keeps about the 320 000 individuals of 500 species.
        for s in 50 500 2000 4900; do
          d=$(awk -v s="$s" 'BEGIN {printf "%.4f", 2500 / s}')
          printf 'fixed\t%s\t32\t%s\t%s\t%s\t%s\n' "$s" "$(species_line 32 "$s" "$d" 2.0)" "$(species_line 32 "$s" "$d" 8.0)" \
            "$(species_line 32 "$s" "$d" 1.5)" "$(species_line 32 "$s" "$d" 2.5)"
        done ;;
      side)
        # A side of 2^k is rescaled to 2^k + 1; maxD 0.32 gives about four
        # individuals per cell, and a cycle handles about 2.7 times the
        # individuals: goals of one and five cycles.
        for a in 32 64 128 256 512 1024; do
          printf 'side\t100\t%s\t%s\t%s\t%s\t%s\n' "$((a + 1))" "$(side_line "$a" 0.32 2.0)" "$(side_line "$a" 0.32 12.0)" \
            "$(side_line "$a" 0.32 2.0)" "$(side_line "$a" 0.32 5.0)"
        done ;;
      row2)
        # A cycle handles about ten times the individuals: goals of one to
        # five cycles.
        printf 'row2\t1\t1025\t%s\t%s\t%s\t%s\n' "$(row2_line 5.0)" "$(row2_line 45.0)" "$(row2_line 5.0)" "$(row2_line 45.0)" ;;
      row3)
        # A cycle handles about 0.9 times the 2.1 million individuals placed:
        # goals of one and six cycles (counts: one and three). The sampling
        # of the succession study takes most of a run (about three minutes
        # per run of one cycle); its counts take hours under callgrind, so
        # run this series with COUNTS=no.
        printf 'row3\t200\t200\t%s\t%s\t%s\t%s\n' "$(row3_line 0.5)" "$(row3_line 5.0)" "$(row3_line 0.05)" "$(row3_line 2.0)" ;;
      *) echo "unknown series $series" >&2; exit 2 ;;
    esac
  done
}

# The engines whose counts a row takes: "NAME BINARY ENGINE".
count_engines() {
  echo "fast $root/$build/varokin fast"
  [ -n "$before" ] && echo "before $before fast"
  [ "$1" -le "$reference_counts" ] && echo "reference $root/$build/varokin reference"
  return 0
}

mapfile -t table < <(rows "$@")

if [ "$counts" = yes ]; then
  # Every count of every row as a job, JOBS at a time.
  k=0
  for line in "${table[@]}"; do
    IFS=$'\t' read -r series species side _ _ count_short count_long <<<"$line"
    while read -r name binary engine; do
      for goal in short long; do
        [ "$goal" = short ] && set_line="$count_short" || set_line="$count_long"
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
        count "$work/count-$k-$name/$goal" "$binary" "$engine" "$set_line" &
      done
    done < <(count_engines "$species")
    k=$((k + 1))
  done
  wait
fi

printf '%-8s %7s %5s %7s %10s' series species side cells handled
[ "$cpu" = yes ] && for c in reference fast ${before:+before}; do printf ' %9s' "$c"; done
[ "$counts" = yes ] && for c in fast ${before:+before} reference; do printf ' %21s' "$c: Ir D1 LL"; done
printf '\n'
[ "$cpu" = yes ] && printf '%-8s %7s %5s %7s %10s %s\n' "" "" "" "" "" "(CPU: microseconds per event; counts: per event, cycles after the first)"

k=0
for line in "${table[@]}"; do
  IFS=$'\t' read -r series species side cpu_short cpu_long _ _ <<<"$line"
  handled="-"
  printf '%-8s %7s %5s %7s' "$series" "$species" "$side" "$((side * side))"
  cells=""
  if [ "$cpu" = yes ]; then
    fast=$(cost "$root/$build/varokin" fast "$cpu_short" "$cpu_long")
    handled="${fast#* }"
    reference="- -"
    [ "$species" -le "$reference_species" ] && reference=$(cost "$root/$build/varokin" reference "$cpu_short" "$cpu_long")
    cells=$(printf ' %9s %9s' "${reference% *}" "${fast% *}")
    if [ -n "$before" ]; then
      earlier=$(cost "$before" fast "$cpu_short" "$cpu_long")
      cells="$cells$(printf ' %9s' "${earlier% *}")"
    fi
  fi
  printf ' %10s%s' "$handled" "$cells"
  if [ "$counts" = yes ]; then
    for name in fast ${before:+before} reference; do
      if [ -d "$work/count-$k-$name" ]; then
        printf ' %21s' "$(per_event "$work/count-$k-$name")"
      else
        printf ' %21s' "- - -"
      fi
    done
  fi
  printf '\n'
  k=$((k + 1))
done
