#!/usr/bin/env bash
# The cluster route of a sweep on a real Slurm: a one-node cluster on this
# machine (scripts/slurm/local-cluster.sh), the example sweep submitted as a
# job array with its merge job after it, as the README says, and the merged
# result files and tables compared byte for byte with a --jobs 2 run.
# munge needs root: without it the test is skipped (exit 77).
# Usage: tests/system/slurm_sweep.sh PATH/TO/varokin
set -euo pipefail
varokin=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
params=$root/examples/params.csv
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the one-node Slurm cluster needs root (munge)"
  exit 77
fi
# One cluster per machine (its daemons take fixed ports): a second run of
# this test, from another checkout, waits here until the first one is done.
exec 9>/tmp/varokin-local-cluster.lock
flock 9
work=$(mktemp -d)
state=$work/slurm
cleanup() {
  bash "$root/scripts/slurm/local-cluster.sh" stop "$state" || true
  rm -rf "$work"
}
trap cleanup EXIT
bash "$root/scripts/slurm/local-cluster.sh" start "$state" >/dev/null
export SLURM_CONF=$state/slurm.conf
export VAROKIN=$varokin
cd "$work"

sweep=(--replicates 2 --seed 23)
tasks=$("$varokin" tasks "$params" "${sweep[@]}" 2>/dev/null)
memory=$("$varokin" tasks "$params" "${sweep[@]}" --memory 2>/dev/null)
array=$(sbatch --parsable --array=1-"$tasks" --mem="${memory}M" --output="$work/task-%A_%a.log" \
  "$root/scripts/slurm/sweep-task.sh" parts "$params" "${sweep[@]}")
array=${array%%;*}
merge=$(sbatch --parsable --dependency=afterok:"$array" --output="$work/merge-%j.log" \
  "$root/scripts/slurm/sweep-merge.sh" parts merged)
merge=${merge%%;*}

show_logs() {
  for log in "$work"/*.log "$state"/slurmctld.log; do
    [ -f "$log" ] && { echo "== $log"; tail -n 20 "$log"; }
  done
}
# The merge job's state, as the controller keeps it for a while after the end.
state_of() { scontrol -o show job "$1" 2>/dev/null | grep -o 'JobState=[A-Z_]*' | cut -d= -f2; }
finished=no
for _ in $(seq 600); do
  case "$(state_of "$merge")" in
    COMPLETED)
      finished=yes
      break
      ;;
    FAILED | CANCELLED | TIMEOUT | NODE_FAIL | OUT_OF_MEMORY)
      echo "the merge job ended $(state_of "$merge")"
      show_logs
      exit 1
      ;;
  esac
  if scontrol -o show job "$merge" 2>/dev/null | grep -q 'Reason=DependencyNeverSatisfied'; then
    echo "a task of the array failed, so the merge job cannot run"
    show_logs
    exit 1
  fi
  sleep 0.2
done
if [ "$finished" != yes ]; then
  echo "the merge job did not finish within 120 seconds"
  show_logs
  exit 1
fi
[ -d merged ] || { echo "the merge job wrote no folder"; show_logs; exit 1; }

"$varokin" run "$params" "${sweep[@]}" --jobs 2 --out two >/dev/null 2>&1
# The run keeps a journal of its own; the merge writes only the results.
diff -r -x varokin-journal.json two merged || { echo "the Slurm array and its merge differ from --jobs 2"; show_logs; exit 1; }
echo "slurm sweep: $tasks array tasks merged wrote the files of --jobs 2"
