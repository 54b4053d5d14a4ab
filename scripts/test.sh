#!/usr/bin/env bash
# Builds the program and its tests and runs all tests.
# Usage: scripts/test.sh [BUILD_DIR [extra cmake options...]]
# CTEST_ARGS in the environment: extra ctest arguments (e.g. "-LE system").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build test
build="${1:-build}"
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j2
# shellcheck disable=SC2086
ctest --test-dir "$build" -j2 --output-on-failure ${CTEST_ARGS:-}
