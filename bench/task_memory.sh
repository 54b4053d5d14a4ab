#!/usr/bin/env bash
# The memory one task needs, measured against what `varokin tasks --memory`
# estimates: for every case below, a one-row parameter table run as one task
# (`run --task 1`, as a cluster job runs it) under /usr/bin/time -v, its
# peak resident memory (maximum RSS) beside the estimate and their ratio.
# Cases: grids of 17 to 2,049 cells a side (sparse: one species at 0.1 per
# cell; dense: 100 species at up to 2 per cell, short and long dynamics),
# both engines, and parameter tables of 10,000 and 100,000 small rows.
# Usage: bench/task_memory.sh [PATH/TO/varokin] [CASE...]   (prints a Markdown table)
set -euo pipefail
varokin=$(realpath "${1:-build/varokin}")
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
header='label,Areal,SampA,maxSa,minSa,StepSa,IndFac,Method,Species,maxD,minD,Dfluc,Flucmy,FlucStD,DWD,SWD,Class,SWDmy,SWDStD,DWDmy,DWDStD,Aggreg,AreaHet,RndHet,FracM,Scale1,Scale2,Birth,mig,SpecRate,DivInd,DFix,GridHet,SpecM,Succ,Disp,DispSD'
# A row: side, IndFac, Species, maxD, Aggreg.
row() {
  echo "r,$1,16,16,1,4,$2,lin,$3,$4,0.001,0,0.5,0.01,power,normal,6,3,1,0.9,0,$5,5,rnd,rmd,2.3,1.3,0.1,0.1,1e-05,sha,0.2,fix,r,no,0.5,"
}
# case name -> the rows of its table (one per line) and its engine
declare -A rows engine
for side in 17 65 257 1025 2049; do
  rows[sparse-$side]=$(row "$side" 10 1 0.1 1)
  rows[dense-$side]=$(row "$side" 0.05 100 2 2)
  rows[dense-long-$side]=$(row "$side" 3 100 2 2)
done
for name in "${!rows[@]}"; do engine[$name]=fast; done
for side in 17 257 1025 2049; do
  rows[sparse-$side-reference]=${rows[sparse-$side]}
  engine[sparse-$side-reference]=reference
  rows[dense-$side-reference]=${rows[dense-$side]}
  engine[dense-$side-reference]=reference
done
for count in 10000 100000; do
  rows[table-$count]=$(for _ in $(seq "$count"); do row 17 1 20 1 2; done)
  engine[table-$count]=fast
done
cases=("$@")
[ ${#cases[@]} -eq 0 ] && mapfile -t cases < <(printf '%s\n' "${!rows[@]}" | sort -V)

echo "| case | engine | grid side | rows | estimate MB | peak MB | estimate / peak |"
echo "|---|---|---:|---:|---:|---:|---:|"
for name in "${cases[@]}"; do
  table="$work/$name.csv"
  { echo "$header"; echo "${rows[$name]}"; } >"$table"
  estimate=$("$varokin" tasks "$table" --seed 1 --engine "${engine[$name]}" --memory 2>/dev/null)
  /usr/bin/time -v "$varokin" run "$table" --seed 1 --engine "${engine[$name]}" --task 1 --out "$work/out-$name" \
    >/dev/null 2>"$work/time-$name.txt"
  peak_kb=$(grep 'Maximum resident set size' "$work/time-$name.txt" | awk '{print $NF}')
  first=${rows[$name]%%$'\n'*}
  side=$(cut -d, -f2 <<<"$first")
  count=$(($(wc -l <"$table") - 1))
  awk -v n="$name" -v e="${engine[$name]}" -v s="$side" -v c="$count" -v est="$estimate" -v kb="$peak_kb" \
    'BEGIN { peak = kb / 1024; printf "| %s | %s | %d | %d | %d | %.1f | %.2f |\n", n, e, s, c, est, peak, est / peak }'
  rm -rf "$work/out-$name"
done
