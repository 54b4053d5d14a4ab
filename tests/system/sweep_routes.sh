#!/usr/bin/env bash
# The routes of a sweep write the same bytes: the example table with three
# replicates per set run with --jobs 1, with --jobs 2, and as one `run --task`
# per task joined by `merge`. Also: the replicates of a set differ, and a
# part of another run is refused by merge.
# Usage: tests/system/sweep_routes.sh PATH/TO/varokin
set -euo pipefail
varokin=$(realpath "$1")
params=$(realpath "$(dirname "$0")/../../examples/params.csv")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

sweep=(--replicates 3 --seed 17)
"$varokin" run "$params" "${sweep[@]}" --out one >/dev/null 2>one.err
"$varokin" run "$params" "${sweep[@]}" --jobs 2 --out two >/dev/null 2>two.err
tasks=$("$varokin" tasks "$params" "${sweep[@]}" 2>/dev/null)
[ "$tasks" = 9 ] || { echo "varokin tasks printed '$tasks', not 9"; exit 1; }
for task in $(seq "$tasks"); do
  "$varokin" run "$params" "${sweep[@]}" --task "$task" --out "parts/task-$task" >/dev/null 2>/dev/null
done
"$varokin" merge parts/task-* --out merged >/dev/null

diff -r one two || { echo "--jobs 2 differs from --jobs 1"; cat two.err; exit 1; }
# The run keeps a journal of its own; the merge writes only the results.
diff -r -x varokin-journal.json one merged || { echo "--task and merge differ from --jobs 1"; exit 1; }
[ -z "$(ls -A two/.varokin-tasks 2>/dev/null)" ] || { echo "--jobs 2 left its task folders behind"; exit 1; }
[ "$(ls one | wc -l)" -ge 6 ] || { echo "too few result files in one/"; exit 1; }

# The replicates of set 1 differ: their rows of the species table.
species=one/tables/species.csv
if [ "$(grep -c '^1,1,' $species)" -eq 0 ] || diff <(grep '^1,1,' $species | cut -d, -f3-) \
  <(grep '^1,2,' $species | cut -d, -f3-) >/dev/null; then
  echo "replicates 1 and 2 of set 1 do not differ"
  exit 1
fi

# A part of another seed is refused, naming what differs.
"$varokin" run "$params" --replicates 3 --seed 18 --task 4 --out other >/dev/null 2>/dev/null
set +e
"$varokin" merge parts/task-1 parts/task-2 parts/task-3 other parts/task-5 parts/task-6 parts/task-7 \
  parts/task-8 parts/task-9 --out mixed 2>mixed.err
status=$?
set -e
[ "$status" = 2 ] && grep -q "they differ in the seed (17 in the first, 18 in the second)" mixed.err ||
  { echo "merge of mixed runs: status $status, $(cat mixed.err)"; exit 1; }
echo "sweep routes: --jobs 1, --jobs 2 and $tasks tasks merged wrote the same files"
