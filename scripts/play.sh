#!/usr/bin/env bash
# Sets up, builds and starts Loose Ends. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/bin/loose-ends "$@"
