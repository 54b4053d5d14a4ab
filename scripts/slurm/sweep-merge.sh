#!/usr/bin/env bash
# The merge job of a varokin sweep: checks the part folders PARTS/task-*
# that the task arrays wrote and joins them into the result files and tables
# one run writes, in OUT. Submitted to start once every task array has
# succeeded (`varokin slurm submit` does this).
#
# Usage: sbatch --dependency=afterok:JOB[:JOB...] sweep-merge.sh VAROKIN PARTS OUT
# VAROKIN is the program's path (absolute, as for sweep-task.sh).
#SBATCH --ntasks=1
set -euo pipefail
export PATH=${PATH:-/usr/local/bin:/usr/bin:/bin}

if [ $# -ne 3 ]; then
  echo "usage: sbatch --dependency=afterok:JOB $0 VAROKIN PARTS OUT" >&2
  exit 2
fi
exec "$1" merge --parts "$2" --out "$3"
