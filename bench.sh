#!/usr/bin/env bash
# Builds the benchmark program of the optimised tree (not the tests) and runs
# the benchmark table; arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/build.sh release vestrel_bench
build/release/bench/vestrel_bench "$@"
