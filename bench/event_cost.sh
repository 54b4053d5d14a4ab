#!/usr/bin/env bash
# Cost per event of the dynamics, both engines side by side, over three
# series of batch sets:
# - species: the species-rich set (32 x 32, Disp 1) with 50, 500, 2000 and
#   4900 species, the individuals growing with the species;
# - fixed:   the same species counts with about 320 000 individuals;
# - side:    the large-grid set (100 species, Gaussian dispersal) on grids of
#   33 to 1025 cells a side, about four individuals per cell.
# Each set runs twice per engine with the same seed, for a short and a long
# goal of individuals handled; the cost per event is the difference of their
# CPU times over the difference of the individuals they handled (the
# console's count), so construction and statistics drop out. Each run is
# repeated REPEAT times (default 3) and the least CPU time kept, which
# keeps out most of what other work on the machine adds.
# Usage: bench/event_cost.sh [SERIES...]   (default: species fixed side)
#   BEFORE=path/to/varokin adds a column for another build's fast engine;
#   REFERENCE_SPECIES=n runs the reference engine only up to n species
#   (default 500: its full tally sorts every species row, about n^2 / 2
#   comparisons per event, so 2000 species would take hours).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"  # BUILD_DIR: another build directory of the same kind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target varokin >/dev/null
reference_species="${REFERENCE_SPECIES:-500}"
repeat="${REPEAT:-3}"
before="${BEFORE:-}"
if [ $# -eq 0 ]; then set -- species fixed side; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

header="  Areal   SampA  maxSa   minSa  StepSa    IndFac  Method Species      maxD       minD   Dfluc  Flucmy FlucStD   DWD        SWD   Class   SWDmy  SWDStD   DWDmy  DWDStD  Aggreg AreaHet   RndHet    FracM    Scale1    Scale2  Birth   mig    SpecRate  DivInd   DFix   GridHet SpecM Succ Disp"

# species_line AREAL SPECIES MAXD INDFAC: the species-rich set.
species_line() {
  printf '%7d %7d %6d %7d %7d %9.4f  lin %10d %9.4f 0.01000000   0.000   0.500   0.010   power   normal       6   3.000   1.000   0.900   0.000   2.000   0.000   rnd       super     2.000     1.500  0.100   0.100  0.00001000  sha       0.2   fix     r     no    1.0\n' \
    "$1" 10 10 1 1 "$4" "$2" "$3"
}
# side_line AREAL MAXD INDFAC: the large-grid set.
side_line() {
  printf '%7d %7d %6d %7d %7d %9.4f  lin        100 %9.4f 0.01000000   0.000   0.500   0.010   power   normal       6   3.000   1.000   0.900   0.000   2.000   5.000   rnd       rmd       2.300     1.300  0.100   0.100  0.00001000  sha       0.2   fix     r     no    0.5\n' \
    "$1" 16 16 1 8 "$3" "$2"
}

# run BINARY ENGINE LINE: prints "cpu-seconds individuals-handled".
run() {
  local dir="$work/run"
  rm -rf "$dir" && mkdir -p "$dir"
  printf '%s\n%s\n' "$header" "$3" >"$dir/b.txt"
  # CPU time of the run to the microsecond (the child's resource usage).
  (cd "$dir" && printf 's\nB\nno\nno\ng\nyes\nb.txt\n\n' | python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=open("console.txt", "w"), stderr=subprocess.DEVNULL)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.6f" % (usage.ru_utime + usage.ru_stime))' "$1" --seed 1 --engine "$2" >time.txt)
  local cpu handled
  cpu=$(cat "$dir/time.txt")
  handled=$(grep -o 'Individuals handled: *[0-9]*' "$dir/console.txt" | tail -n 1 | grep -o '[0-9]*$')
  echo "$cpu ${handled:-0}"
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

columns="reference fast"
[ -n "$before" ] && columns="$columns before"
printf '%-8s %6s %8s %8s %12s' series species side cells handled
for c in $columns; do printf ' %10s' "$c"; done
printf '   (microseconds of CPU per event)\n'

row() {  # row SERIES SPECIES SIDE SHORT LONG
  local fast reference="- -" earlier=""
  fast=$(cost "$root/$build/varokin" fast "$4" "$5")
  [ "$2" -le "$reference_species" ] && reference=$(cost "$root/$build/varokin" reference "$4" "$5")
  [ -n "$before" ] && earlier=$(cost "$before" fast "$4" "$5")
  printf '%-8s %6s %8s %8s %12s %10s %10s' "$1" "$2" "$3" "$(($3 * $3))" "${fast#* }" "${reference% *}" "${fast% *}"
  [ -n "$before" ] && printf ' %10s' "${earlier% *}"
  printf '\n'
}

for series in "$@"; do
  case "$series" in
    species)
      # Goals of a few cycles' events apart, more cycles for fewer species
      # (a cycle handles about as many individuals as the set has; at most
      # 50 cycles, so that every cycle reports its count).
      row species 50 32 "$(species_line 32 50 5.0 10.0)" "$(species_line 32 50 5.0 40.0)"
      row species 500 32 "$(species_line 32 500 5.0 2.0)" "$(species_line 32 500 5.0 8.0)"
      row species 2000 32 "$(species_line 32 2000 5.0 1.0)" "$(species_line 32 2000 5.0 3.0)"
      row species 4900 32 "$(species_line 32 4900 5.0 1.0)" "$(species_line 32 4900 5.0 2.0)" ;;
    fixed)
      # maxD 5 x 500 / species keeps about the 320 000 individuals of 500 species.
      for s in 50 500 2000 4900; do
        d=$(awk -v s="$s" 'BEGIN {printf "%.4f", 2500 / s}')
        row fixed "$s" 32 "$(species_line 32 "$s" "$d" 2.0)" "$(species_line 32 "$s" "$d" 8.0)"
      done ;;
    side)
      # A side of 2^k is rescaled to 2^k + 1; maxD 0.32 gives about four
      # individuals per cell, and a cycle handles about 2.7 times the
      # individuals: goals of one and five cycles.
      for a in 32 64 128 256 512 1024; do
        row side 100 "$((a + 1))" "$(side_line "$a" 0.32 2.0)" "$(side_line "$a" 0.32 12.0)"
      done ;;
    *) echo "unknown series $series" >&2; exit 2 ;;
  esac
done
