#!/usr/bin/env bash
# One element of a Slurm job array of a varokin sweep: runs K tasks of the
# run that PARAMS and the run options describe, each alone into its part
# folder PARTS/task-I, as many at once as the CPUs the element was given.
# Element e (SLURM_ARRAY_TASK_ID) runs tasks OFFSET + (e-1) K + 1 to
# OFFSET + e K, none after LAST, so that a sweep of any size fits arrays of
# the cluster's MaxArraySize. `varokin slurm submit` writes these arguments;
# the same PARAMS and options (--seed among them) go to every element.
#
# Usage: sbatch --array=1-E [--signal=B:TERM@60 --requeue] sweep-task.sh \
#          VAROKIN PARTS K OFFSET LAST PARAMS --seed S [run options...]
# VAROKIN is the program's path (absolute: the job's environment may hold no
# PATH of the user's, as with sbatch --export=NONE).
#
# A stop signal (the time limit's, with --signal=B:TERM@60) goes on to the
# run, which ends its running tasks within a second and keeps every complete
# part; the element then requeues itself and, run again, keeps the complete
# parts and runs the others. A resubmitted element does the same.
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
set -uo pipefail
export PATH=${PATH:-/usr/local/bin:/usr/bin:/bin}

if [ $# -lt 6 ]; then
  echo "usage: sbatch --array=1-E $0 VAROKIN PARTS K OFFSET LAST PARAMS --seed S [run options...]" >&2
  exit 2
fi
varokin=$1 parts=$2 per=$3 offset=$4 last=$5
shift 5
element=${SLURM_ARRAY_TASK_ID:?runs as an element of a Slurm job array (sbatch --array=1-E)}
first=$((offset + (element - 1) * per + 1))
end=$((first + per - 1))
[ "$end" -gt "$last" ] && end=$last
if [ "$first" -gt "$end" ]; then
  echo "$0: element $element of K=$per from $offset holds no task up to $last" >&2
  exit 2
fi
mkdir -p "$parts"
echo "varokin sweep: element $element runs tasks $first-$end on $(hostname) (job ${SLURM_JOB_ID:-?})"

"$varokin" run "$@" --task "$first-$end" --out "$parts" &
run=$!
stopped=""
forward() {
  stopped=yes
  kill -TERM "$run" 2>/dev/null
}
trap forward TERM INT
status=0
wait "$run" || status=$?
# A trapped signal ends the wait before the run has ended: wait again.
while kill -0 "$run" 2>/dev/null; do
  status=0
  wait "$run" || status=$?
done
if [ -n "$stopped" ] && [ "$status" -ge 128 ] && [ -n "${SLURM_ARRAY_JOB_ID:-}" ]; then
  # Run again later: the complete parts are kept, the others run.
  if scontrol requeue "${SLURM_ARRAY_JOB_ID}_${SLURM_ARRAY_TASK_ID}"; then
    echo "varokin sweep: element $element stopped (status $status) and requeued"
  fi
fi
exit "$status"
