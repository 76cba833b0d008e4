#!/usr/bin/env bash
# Builds the optimised tree and runs the main job: the benchmark table.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/build.sh release
build/release/bench/vestrel_bench "$@"
