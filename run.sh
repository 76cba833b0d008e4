#!/usr/bin/env bash
# Builds the game in the optimised tree and plays it: the runner with its
# built-in bot, from the save in this folder. Arguments go to the game
# (./run.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh >&2
scripts/build.sh release vestrel >&2
exec build/release/app/vestrel "$@"
