#!/usr/bin/env bash
# A one-node Slurm cluster on this machine, for testing the cluster route of
# sweeps: munged, slurmctld and slurmd with a configuration written for this
# host's name and core count, no cgroups (proctrack/linuxproc, task/none),
# state, spool and logs in a folder of the caller's.
#
# Usage: scripts/slurm/local-cluster.sh start STATE_DIR
#        scripts/slurm/local-cluster.sh stop STATE_DIR
# start installs slurm-wlm and munge when missing (Debian), writes
# STATE_DIR/slurm.conf, starts the daemons and waits until the partition is
# idle; the caller then uses sbatch/squeue with SLURM_CONF=STATE_DIR/slurm.conf.
# stop ends exactly the daemons that start started (by their pid files).
# start first stops a cluster that an earlier start left running in the same
# STATE_DIR (a test killed before it could stop it): give a fixed STATE_DIR
# and no daemon outlives the next start.
#
# The node offers CPUS cores (default: 4 per core of the machine, which
# slurmd takes as configured: SlurmdParameters=config_overrides), so that
# many small array elements run at once; MaxArraySize is Slurm's default,
# 1001, said explicitly, so that tests see the limit clusters have.
set -euo pipefail

command=${1:-}
state=${2:-}
if [ -z "$command" ] || [ -z "$state" ]; then
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
fi
mkdir -p "$state"
state=$(cd "$state" && pwd)

# Ends the daemon whose pid the file holds, if that process is still the
# daemon named (a pid left from an earlier boot may be another process's).
stop_pid_file() {
  local file=$1 daemon=$2
  [ -f "$file" ] || return 0
  local pid
  pid=$(cat "$file")
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$daemon" ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  fi
  rm -f "$file"
}

case "$command" in
  start)
    for daemon in slurmd slurmctld munged; do stop_pid_file "$state/$daemon.pid" "$daemon"; done
    # No job of an earlier cluster is taken up again.
    rm -rf "$state/spool" "$state/state"
    if ! command -v slurmctld >/dev/null 2>&1 || ! command -v munged >/dev/null 2>&1; then
      export DEBIAN_FRONTEND=noninteractive
      apt-get update -q
      apt-get install -y -q --no-install-recommends slurm-wlm munge
    fi
    host=$(hostname)
    cores=${CPUS:-$(($(nproc) * 4))}
    mkdir -p "$state/spool" "$state/state" /run/munge
    chown munge:munge /run/munge 2>/dev/null || true
    cat >"$state/slurm.conf" <<CONF
ClusterName=local
SlurmctldHost=$host
AuthType=auth/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core_Memory
SchedulerType=sched/backfill
SchedulerParameters=default_queue_depth=2000,sched_min_interval=100000,batch_sched_delay=0
SlurmdParameters=config_overrides
MaxArraySize=1001
MinJobAge=600
SlurmUser=root
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SlurmctldPidFile=$state/slurmctld.pid
SlurmdPidFile=$state/slurmd.pid
SlurmdSpoolDir=$state/spool
StateSaveLocation=$state/state
SlurmctldLogFile=$state/slurmctld.log
SlurmdLogFile=$state/slurmd.log
NodeName=$host CPUs=$cores RealMemory=8000 State=UNKNOWN
PartitionName=main Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
    export SLURM_CONF="$state/slurm.conf"
    munged --force --pid-file="$state/munged.pid" --log-file="$state/munged.log" 2>/dev/null
    slurmctld
    slurmd
    for _ in $(seq 100); do
      if sinfo -h -o '%t' 2>/dev/null | grep -q idle; then
        echo "Slurm is up: SLURM_CONF=$state/slurm.conf"
        exit 0
      fi
      sleep 0.2
    done
    echo "$0: the partition did not become idle; logs in $state" >&2
    exit 1
    ;;
  stop)
    stop_pid_file "$state/slurmd.pid" slurmd
    stop_pid_file "$state/slurmctld.pid" slurmctld
    stop_pid_file "$state/munged.pid" munged
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
