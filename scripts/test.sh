#!/usr/bin/env bash
# Builds the program and its tests and runs all tests.
# Usage: [CTEST_ARGS=...] scripts/test.sh [BUILD_DIR [extra cmake options...]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test
bash scripts/setup.sh slurm  # the system test of sweeps on a one-node Slurm cluster
build="${1:-build}"
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j2
# CTEST_ARGS: more arguments for ctest, e.g. "-LE system" to leave out the
# system tests (whole commands, services).
# shellcheck disable=SC2086
ctest --test-dir "$build" -j2 --output-on-failure ${CTEST_ARGS:-}
