#!/usr/bin/env bash
# Builds the project twice (optimised, and with address and undefined-behaviour
# sanitizers) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
for config in release sanitize; do
  echo "== $config build"
  scripts/build.sh "$config"
  echo "== $config tests"
  ctest --test-dir "build/$config" --output-on-failure --parallel "$(nproc)"
done
echo "All tests passed in the release and sanitizer builds."
