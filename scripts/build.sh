#!/usr/bin/env bash
# build.sh <release|sanitize>: configures and builds one build tree under build/.
set -euo pipefail
cd "$(dirname "$0")/.."

config=${1:?usage: build.sh <release|sanitize>}
case "$config" in
  release)  flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTREL_SANITIZE=ON -DVESTREL_BUILD_BENCHMARKS=OFF) ;;
  *) echo "unknown build: $config" >&2; exit 2 ;;
esac

cmake -S . -B "build/$config" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$config" --parallel "$(nproc)"
