#!/usr/bin/env bash
# Checks that every C++ source of src/, tests/, bench/ and fuzz/ is laid out
# as .clang-format says (clang-format 14): each line that is not is shown
# with the layout it should have; exit status 1 then.
# Usage: scripts/check_format.sh   (clang-format-14 -i FILE... lays files out)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tidy
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format-14 --dry-run -Werror
echo "clang-format: every source is laid out as .clang-format says"
