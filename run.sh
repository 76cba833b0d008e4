#!/usr/bin/env bash
# Builds the game in the optimised tree of this repository and plays it in
# the folder it is called from: the runner with its built-in bot, its save
# and journal (and any relative --settings or --analytics path) there.
# Arguments go to the game (./run.sh --help lists them).
set -euo pipefail
repository=$(cd "$(dirname "$0")" && pwd)

"$repository/scripts/install-deps.sh" >&2
"$repository/scripts/build.sh" release vestrel >&2
exec "$repository/build/release/app/vestrel" "$@"
