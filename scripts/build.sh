#!/usr/bin/env bash
# build.sh <release|sanitize> [target...]: configures one build tree under
# build/ and builds the given targets, or everything when none is given.
set -euo pipefail
cd "$(dirname "$0")/.."

config=${1:?usage: build.sh <release|sanitize> [target...]}
shift
case "$config" in
  release)  flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  # Line tables only (-g1): sanitizer reports keep file and line, and the
  # heavy typed tests compile in less than half the time of full -g.
  sanitize) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DVESTREL_SANITIZE=ON -DVESTREL_BUILD_BENCHMARKS=OFF) ;;
  *) echo "unknown build: $config" >&2; exit 2 ;;
esac

cmake -S . -B "build/$config" -G Ninja "${flags[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "build/$config" --parallel "$(nproc)" "${targets[@]}"
