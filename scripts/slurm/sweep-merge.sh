#!/usr/bin/env bash
# The merge job of a varokin sweep: joins the part folders PARTS/task-* that
# sweep-task.sh wrote into the result files and tables one run writes, in
# OUT. Submit it to start once every task of the array has succeeded.
#
# Usage: sbatch --dependency=afterok:ARRAY_JOB_ID scripts/slurm/sweep-merge.sh PARTS OUT
# VAROKIN names the program when it is not `varokin` on the PATH.
#SBATCH --job-name=varokin-merge
#SBATCH --ntasks=1
#SBATCH --output=varokin-merge-%j.log
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: sbatch --dependency=afterok:JOB $0 PARTS OUT" >&2
  exit 2
fi
parts=$1
out=$2
shopt -s nullglob
folders=("$parts"/task-*)
if [ ${#folders[@]} -eq 0 ]; then
  echo "$0: no part folders in $parts" >&2
  exit 2
fi
exec "${VAROKIN:-varokin}" merge "${folders[@]}" --out "$out"
