#!/usr/bin/env bash
# The cluster route of a sweep on a real Slurm: a one-node cluster on this
# machine (scripts/slurm/local-cluster.sh, with Slurm's default
# MaxArraySize of 1001), the program installed with `cmake --install` and
# used from another folder with sbatch --export=NONE, as the README says:
#  - 1,500 small tasks submitted by `varokin slurm submit`, 10 to an array
#    element; one task's part folder holds the part of another run, so its
#    element fails and the merge job waits; `varokin slurm status` names the
#    task (beyond the array size: resubmitted with an offset), its printed
#    commands run it again and release the merge job, and the merged files
#    are those of a --jobs 2 run, byte for byte;
#  - an element whose tasks outlast its time limit gets the scheduler's
#    signal before the limit (SIGTERM to the job script), requeues itself
#    and goes on until it is complete, and its parts are those of the tasks
#    run alone;
#  - `submit --dry-run` prints the commands that submit does.
# munge needs root: without it the test is skipped (exit 77).
# Usage: tests/system/slurm_sweep.sh PATH/TO/varokin [BUILD_DIR]
set -euo pipefail
phase() { echo "phase $(( $(date +%s) - ${started:-$(date +%s)} )) s: $*" >&2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${2:-$(dirname "$1")}")
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the one-node Slurm cluster needs root (munge)"
  exit 77
fi
# One cluster per machine (its daemons take fixed ports): a second run of
# this test, from another checkout, waits here until the first one is done.
# The cluster's state is in one fixed folder, so that a cluster left by a
# run killed before it could stop (a ctest timeout) is stopped by the next.
exec 9>/tmp/varokin-local-cluster.lock
flock 9
state=/tmp/varokin-local-cluster
# Thousands of small files: in memory where the machine offers it.
work=$(mktemp -d -p "$([ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)")
cleanup() {
  bash "$root/scripts/slurm/local-cluster.sh" stop "$state" || true
  rm -rf "$work"
}
trap cleanup EXIT
bash "$root/scripts/slurm/local-cluster.sh" start "$state" >/dev/null
export SLURM_CONF=$state/slurm.conf
started=$(date +%s)

# The program as a user installs it, used from a folder of their own.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
varokin=$work/prefix/bin/varokin
[ -x "$work/prefix/share/varokin/slurm/sweep-task.sh" ] || { echo "the job scripts were not installed"; exit 1; }
mkdir -p "$work/lab"
cd "$work/lab"
head -n 1 "$root/examples/params.csv" >tiny.csv
echo "tiny,4,4,4,1,1,0.5,lin,3,1,0,0,0.5,0.01,power,normal,6,3,1,0.9,0,1,0,fix,super,1.5,3,0.1,0.1,0.0001,sha,0.2,fix,r,no,1," >>tiny.csv

fail() {
  echo "slurm sweep: $*"
  for log in "$work"/lab/*/logs/*.log "$state"/slurmctld.log; do
    [ -f "$log" ] && { echo "== $log"; tail -n 15 "$log"; }
  done
  exit 1
}
job_state() { scontrol -o show job "$1" 2>/dev/null | grep -o 'JobState=[A-Z_]*' | head -n 1 | cut -d= -f2; }
job_reason() { scontrol -o show job "$1" 2>/dev/null | grep -o 'Reason=[A-Za-z_]*' | head -n 1 | cut -d= -f2; }
# Waits until job $1 is in state $2 (or, with $3, its reason is $3).
wait_for() {
  for _ in $(seq 1200); do
    [ "$(job_state "$1")" = "$2" ] && return 0
    [ -n "${3:-}" ] && [ "$(job_reason "$1")" = "$3" ] && return 0
    case "$(job_state "$1")" in FAILED | CANCELLED | TIMEOUT | NODE_FAIL | OUT_OF_MEMORY) [ "$2" = COMPLETED ] && return 1 ;; esac
    sleep 0.25
  done
  return 1
}

# The dry run prints what submit sends.
sweep=(tiny.csv --seed 23 --replicates 1500)
"$varokin" slurm submit "${sweep[@]}" --parts parts --out merged --tasks-per-job 10 --sbatch "--export=NONE" \
  --dry-run >dry.sh 2>/dev/null
grep -q -- "--array=1-150 --mem=" dry.sh || fail "the dry run does not submit 150 elements: $(cat dry.sh)"
grep -q -- "--dependency=afterok:\${array1%%;\*}" dry.sh || fail "the dry run's merge job waits for no array"

# Task 1200 (element 120) finds the part of another run in its folder.
"$varokin" run tiny.csv --seed 99 --replicates 1500 --task 1200 --out parts/task-1200 >/dev/null 2>&1
"$varokin" slurm submit "${sweep[@]}" --parts parts --out merged --tasks-per-job 10 --sbatch "--export=NONE" \
  >submitted.txt 2>submit.err || fail "submit failed: $(cat submit.err)"
array=$(awk '$1 == "array" { print $2 }' submitted.txt)
merge=$(awk '$1 == "merge" { print $2 }' submitted.txt)
[ -n "$array" ] && [ -n "$merge" ] || fail "submit printed no job IDs: $(cat submitted.txt)"
phase "submitted"
wait_for "$merge" none DependencyNeverSatisfied || fail "the merge job did not wait for the failed task"
set +e
"$varokin" slurm status parts >status.txt 2>&1
status=$?
set -e
[ "$status" = 1 ] || fail "status exit $status: $(cat status.txt)"
grep -qx "complete (1499): --array=1-1199,1201-1500" status.txt || fail "status: $(cat status.txt)"
grep -qx "incomplete (1): --array=1200" status.txt || fail "status: $(cat status.txt)"
grep -q -- "--array=200 " status.txt || fail "the resubmission has no offset: $(cat status.txt)"
# The part of the other run goes, and the printed commands run the task
# again and release the merge job.
phase "status"
rm -rf parts/task-1200
sed -n '/^to run the/,/^or, when/p' status.txt | grep '^  ' >again.sh
bash again.sh || fail "the commands of status failed: $(cat again.sh)"
phase "resubmitted"
wait_for "$merge" COMPLETED || fail "the released merge job ended $(job_state "$merge")"
"$varokin" slurm status parts >/dev/null || fail "status after the merge: not every task complete"
phase "merged"
"$varokin" run "${sweep[@]}" --jobs 2 --out two >/dev/null 2>&1
diff -r -x varokin-journal.json two merged >/dev/null || fail "the Slurm arrays and their merge differ from --jobs 2"

# An element of eight tasks of about 6 s each on one CPU, with a time limit
# of one minute and the stop signal 50 s before it: the scheduler's signal
# comes 10 to 40 s after the element starts (Slurm looks at time limits
# every 30 s), the element requeues itself and goes on, as often as it
# takes, and every part is that of its task run alone.
phase "compared"
head -n 1 tiny.csv >slow.csv
echo "slow,129,64,64,1,8,60,lin,100,2,0.01,0,0.5,0.01,power,normal,6,3,1,0.9,0,2,5,rnd,rmd,2.3,1.3,0.1,0.1,1e-05,sha,0.2,fix,r,no,0.5," >>slow.csv
slow_run=(slow.csv --seed 5 --replicates 8)
"$varokin" slurm submit "${slow_run[@]}" --parts slow-parts --out slow-merged --tasks-per-job 8 \
  --sbatch "--time=1 --signal=B:TERM@50" >slow.txt 2>slow.err || fail "submit failed: $(cat slow.err)"
slow=$(awk '$1 == "array" { print $2 }' slow.txt)
slow_merge=$(awk '$1 == "merge" { print $2 }' slow.txt)
# Slurm holds a requeued job for two minutes before it may start again; the
# test lets it start sooner, once it is pending again and its old launch
# credential (revoked at the requeue, to the second) is in the past.
for _ in $(seq 600); do
  [ "$(job_state "$slow_merge")" = COMPLETED ] && break
  case "$(job_state "${slow}_1")" in
    PENDING) sleep 2 && scontrol update JobId="${slow}_1" StartTime=now 2>/dev/null || true ;;
    FAILED | CANCELLED | TIMEOUT | NODE_FAIL | OUT_OF_MEMORY) fail "the element ended $(job_state "${slow}_1")" ;;
  esac
  sleep 0.5
done
[ "$(job_state "$slow_merge")" = COMPLETED ] || fail "the merge after the time limits did not complete"
requeues=$(grep -c "requeued" slow-parts/logs/task-*.log || true)
[ "${requeues:-0}" -ge 1 ] || fail "the element was never stopped by its time limit and requeued"
grep -q "stopped by SIGTERM; [0-9]* of 8 parts complete" slow-parts/logs/task-*.log ||
  fail "the stopped run did not say what it kept: $(grep -h varokin slow-parts/logs/task-*.log)"
phase "slow merged after $requeues requeues"
"$varokin" run "${slow_run[@]}" --task 1-8 --jobs 2 --out alone >/dev/null 2>&1 || fail "the tasks alone failed"
for task in 1 2 3 4 5 6 7 8; do
  diff -r -x log.txt -x part.json -x varokin-journal.json "alone/task-$task" "slow-parts/task-$task" >/dev/null ||
    fail "the part of task $task after the time limits differs from the task run alone"
done

echo "slurm sweep: 1500 tasks in 150 elements, a failed task found, resubmitted and merged as --jobs 2; an element past its time limit completed after $requeues requeue(s) ($(( $(date +%s) - started )) s)"
