#!/usr/bin/env bash
# The room of the grid's cell lists when the dynamics of a batch set end, with
# the fast engine (seed 1): the bytes the lists hold (entries of the cells
# kept by lists, counts of the cells kept by rows) against the capacity of
# their two stores. Read with gdb from the grid (CellGrid::Room) as the fast
# engine's draw list is destroyed, so the program needs no hook for it. The
# stores grow and are compacted while the dynamics run: this is their room at
# the end, which the peak memory of bench/run_batches.sh bounds from above.
# Usage: bench/list_room.sh SET...   (a SET is a name of bench/*.txt without
# .txt, or the path of a batch file of one parameter line)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"  # BUILD_DIR: another build directory of the same kind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target varokin >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-24s %12s %12s %12s %12s %7s\n' set "entries B" "row counts B" "entry store" "row store" ratio
for set in "$@"; do
  file="bench/$set.txt"
  [ -f "$file" ] || file="$set"
  dir="$work/run"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$file" "$dir/b.txt"
  printf 's\nB\nno\nno\ng\nyes\nb.txt\n\n' >"$dir/answers.txt"
  room=$(cd "$dir" && gdb -q -batch -ex 'set pagination off' -ex 'break varokin::fast::PresentList::~PresentList' \
    -ex 'run --seed 1 --engine fast <answers.txt >/dev/null' -ex 'p this->grid_.Room()' "$root/$build/varokin" 2>/dev/null |
    sed -n 's/^\$1 = {entries = \([0-9]*\), rowCounts = \([0-9]*\), entryStore = \([0-9]*\), rowStore = \([0-9]*\)}/\1 \2 \3 \4/p')
  if [ -z "$room" ]; then
    printf '%-24s %s\n' "$(basename "$set")" "no cell lists read (gdb missing, or the engine kept no draw list)"
    continue
  fi
  echo "$room" | awk -v set="$(basename "$set")" '{held = $1 + $2; printf "%-24s %12d %12d %12d %12d %7s\n", set, $1, $2, $3, $4,
    (held > 0 ? sprintf("%.2f", ($3 + $4) / held) : "-")}'
done
