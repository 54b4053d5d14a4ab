#!/usr/bin/env bash
# Builds a release build of the Google Benchmark library for varokin_bench.
# Debian's libbenchmark-dev is compiled without NDEBUG, so every run warns
# "Library was built as DEBUG". This fetches Debian's source package of the
# same version (apt-get source, checked against the signed package index,
# with a private list of sources so the machine's apt setup is untouched) and
# builds it with CMAKE_BUILD_TYPE=Release into build-bench/benchmark-release.
# Usage: bench/build_benchmark_library.sh   (then configure with
#   -Dbenchmark_DIR=$PWD/build-bench/benchmark-release/lib/cmake/benchmark)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$PWD/build-bench/benchmark-release"
version="$(dpkg-query -W -f='${source:Version}' libbenchmark-dev 2>/dev/null || true)"
version="${version:-1.7.1-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
mkdir -p "$work/lists/partial"
echo "deb-src http://deb.debian.org/debian $suite main" >"$work/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$work/lists" -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_options[@]}" update >/dev/null
(cd "$work" && apt-get "${apt_options[@]}" source --download-only "benchmark=$version" >/dev/null)
tar -xzf "$work"/benchmark_*.orig.tar.gz -C "$work"
source_dir="$(find "$work" -maxdepth 1 -type d -name 'benchmark-*' | head -n 1)"

cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBENCHMARK_ENABLE_TESTING=OFF \
  -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/build" -j2 >/dev/null
cmake --install "$work/build" >/dev/null
echo "Release build of Google Benchmark $version in $prefix"
