#!/usr/bin/env bash
# One task of a varokin sweep as a task of a Slurm job array: runs task
# $SLURM_ARRAY_TASK_ID of the run that PARAMS and the run options describe,
# alone, into the part folder PARTS/task-ID. The same PARAMS and options
# (--seed among them) go to every task; sweep-merge.sh joins the parts.
#
# Usage (the number of tasks and the memory from `varokin tasks`):
#   sbatch --array=1-N --mem=MB scripts/slurm/sweep-task.sh PARTS PARAMS --seed S [run options...]
# VAROKIN names the program when it is not `varokin` on the PATH.
#SBATCH --job-name=varokin-task
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=varokin-task-%A_%a.log
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: sbatch --array=1-N $0 PARTS PARAMS --seed S [run options...]" >&2
  exit 2
fi
parts=$1
shift
task=${SLURM_ARRAY_TASK_ID:?runs as a task of a Slurm job array (sbatch --array=1-N)}
mkdir -p "$parts"
exec "${VAROKIN:-varokin}" run "$@" --task "$task" --out "$parts/task-$task"
