#!/usr/bin/env bash
# Builds the program and its tests and runs all tests, on every core.
# Usage: scripts/test.sh [BUILD_DIR [extra cmake options...]]
# CTEST_ARGS: more arguments for ctest, e.g. CTEST_ARGS="-LE system" leaves
# out the system tests (those that drive whole commands, such as a browser).
# JOBS: how many compilers and tests run at once (default: the cores this
# process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test web
bash scripts/setup.sh slurm  # the system test of sweeps on a one-node Slurm cluster
build="${1:-build}"
shift || true
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$jobs"
# shellcheck disable=SC2086  # CTEST_ARGS is a list of arguments
ctest --test-dir "$build" -j"$jobs" --output-on-failure ${CTEST_ARGS:-}
