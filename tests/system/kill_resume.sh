#!/usr/bin/env bash
# A batch stopped at random moments goes on to the very files of a batch that
# never stopped. For each seeding mode (a stream per set, --one-stream) and
# for a sweep run on two workers:
# runs a multi-set parameter table once without a stop; then, KILLS times,
# kills `varokin run` with SIGKILL at a random moment (and, every other time,
# the run that goes on from it too) and goes on with --resume until the run
# is complete; TERMS times, stops it with SIGTERM, checks the exit status 143
# and the message, and runs the command the message names. In the sweep,
# SIGTERM goes to the run alone (not to its tasks, as a job script's trap
# forwards it) and must end it within a second; CHILDKILLS times a single
# task process is killed with SIGKILL, the run ends naming the task, and
# --resume completes it. Every finished folder is compared byte for byte
# with the one that never stopped, and none keeps a folder of its tasks.
# Usage: tests/system/kill_resume.sh VAROKIN   (KILLS=12, TERMS=2, CHILDKILLS=3 by default)
set -euo pipefail
bin=$(readlink -f "$1")
cd "$(dirname "$0")/../.."
kills=${KILLS:-12}
terms=${TERMS:-2}
childkills=${CHILDKILLS:-3}
seed=${SEED:-$(($(date +%s%N) % 1000000))}
echo "kill_resume: SEED=$seed"
RANDOM=$seed
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Six sets: the example table's three, twice, the second time with more
# cycles, so that the run lasts long enough to be stopped inside its sets.
params="$work/params.csv"
{
  head -n 1 examples/params.csv
  tail -n +2 examples/params.csv
  tail -n +2 examples/params.csv | awk -F, 'BEGIN { OFS = "," } { $1 = $1 "-again"; $7 = $7 * 3; print }'
} > "$params"

fail() { echo "kill_resume: $*" >&2; exit 1; }
now_ms() { date +%s%3N; }
# A random delay of FROM to FROM + SPAN milliseconds, in seconds into
# $delay: delay SPAN [FROM]. It draws from $RANDOM in this shell (a
# subshell's draws would not advance it), so the seed gives every delay.
delay() {
  local ms=$((${2:-0} + (RANDOM * 32768 + RANDOM) * $1 / 1073741824))
  printf -v delay '%d.%03d' $((ms / 1000)) $((ms % 1000))
}
# The command a stopped run names, run with this binary.
varokin() { timeout 120 "$bin" "$@"; }

# The third mode is a sweep whose tasks run two at once in processes of
# their own: only the tasks joined in order count, and a task of a killed
# run dies with it.
for mode in "" "--one-stream" "--replicates=2 --jobs=2"; do
  name=${mode:-per-set}
  whole="$work/whole$mode"
  start=$(now_ms)
  timeout 120 "$bin" run "$params" --seed 11 --out "$whole" $mode >/dev/null 2>&1 || fail "$name: the run without a stop failed"
  span=$(( $(now_ms) - start ))
  [ -f "$whole/varokin-journal.json" ] || fail "$name: no journal"

  for i in $(seq 1 "$kills"); do
    out="$work/kill$mode-$i"
    stops=1
    [ $((i % 2)) -eq 0 ] && stops=2
    resume=""
    for stop in $(seq 1 "$stops"); do
      # Started directly (not under timeout), so that the kill reaches it.
      "$bin" run "$params" --seed 11 --out "$out" $mode $resume >/dev/null 2>&1 &
      pid=$!
      delay "$span"
      echo "kill_resume: $name: kill $i, stop $stop of $stops: SIGKILL after $delay s"
      sleep "$delay"
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      pid=""
      # Killed before its journal was first written, the run left no
      # results and starts again; otherwise it goes on.
      resume=""
      [ -f "$out/varokin-journal.json" ] && resume="--resume"
    done
    timeout 120 "$bin" run "$params" --seed 11 --out "$out" $mode $resume >/dev/null 2>"$work/err" ||
      fail "$name: kill $i: going on failed: $(tail -n 1 "$work/err")"
    diff -rq "$whole" "$out" >&2 || fail "$name: kill $i: the folder differs from the run without a stop"
    rm -rf "$out"
  done

  for i in $(seq 1 "$terms"); do
    out="$work/term$mode-$i"
    "$bin" run "$params" --seed 11 --out "$out" $mode >/dev/null 2>"$work/err" &
    pid=$!
    # Not in the first tenth of the run: the program has its handlers by then.
    delay $((span * 2 / 3)) $((span / 10))
    echo "kill_resume: $name: stop $i: SIGTERM after $delay s"
    sleep "$delay"
    sent=$(now_ms)
    kill -TERM "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
    pid=""
    took=$(( $(now_ms) - sent ))
    [ "$took" -le 1500 ] || fail "$name: SIGTERM $i: the run took $took ms to stop"
    if [ "$status" -eq 143 ]; then
      message=$(tail -n 1 "$work/err")
      case "$message" in
        "varokin run: stopped by SIGTERM; the result files hold the first "*", complete; to go on: $bin run "*" --resume")
          eval "${message#*to go on: }" >/dev/null 2>"$work/err" ||
            fail "$name: SIGTERM $i: the named command failed: $(tail -n 1 "$work/err")" ;;
        *)
          # A signal after the run has ended, its handlers given back, ends
          # the process as a signal does; the results must be whole then.
          diff -rq "$whole" "$out" >/dev/null 2>&1 ||
            fail "$name: SIGTERM $i: ended by the signal without a message, and the folder is not the whole run: $message"
          echo "kill_resume: $name: stop $i: the signal came after the run had ended" ;;
      esac
    elif [ "$status" -ne 0 ]; then
      fail "$name: SIGTERM $i: exit status $status"
    fi
    diff -rq "$whole" "$out" >&2 || fail "$name: SIGTERM $i: the folder differs from the run without a stop"
    rm -rf "$out"
  done
  killed=0
  if [ -n "$mode" ] && [ "$mode" != "--one-stream" ]; then
    for i in $(seq 1 "$childkills"); do
      out="$work/child$mode-$i"
      "$bin" run "$params" --seed 11 --out "$out" $mode >/dev/null 2>"$work/err" &
      pid=$!
      # One task process of the run, not the run: the first one that a
      # kill reaches while the run lasts.
      for _ in $(seq 400); do
        child=$(pgrep -P "$pid" | head -n 1 || true)
        if [ -n "$child" ] && kill -KILL "$child" 2>/dev/null; then
          killed=$((killed + 1))
          break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.002
      done
      status=0
      wait "$pid" || status=$?
      pid=""
      if [ "$status" -eq 1 ]; then
        grep -q "failed: it was ended by signal 9 (Killed)" "$work/err" ||
          fail "$name: task kill $i: $(tail -n 1 "$work/err")"
        varokin run "$params" --seed 11 --out "$out" $mode --resume >/dev/null 2>"$work/err" ||
          fail "$name: task kill $i: going on failed: $(tail -n 1 "$work/err")"
      elif [ "$status" -ne 0 ]; then
        fail "$name: task kill $i: exit status $status"
      fi
      diff -rq "$whole" "$out" >&2 || fail "$name: task kill $i: the folder differs from the run without a stop"
      rm -rf "$out"
    done
  fi
  echo "kill_resume: $name: $kills SIGKILL rounds, $terms SIGTERM stops and $killed task kills, each finished folder identical (run of ${span} ms)"
done
