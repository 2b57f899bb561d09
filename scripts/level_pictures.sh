#!/usr/bin/env bash
# The pictures to look at after making levels: a chart of par and rope count over every level,
# and contact sheets of levels FROM to TO as the game first shows them (each one's screenshot
# taken headless after 2.5 s). Usage: scripts/level_pictures.sh [BUILD_DIR] [OUT_DIR] [FROM] [TO]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default} out=${2:-build/level-pictures} from=${3:-51} to=${4:-$(ls content/data/levels | wc -l)}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
mkdir -p "$out/shots"
"$build/bin/le-levels" chart --content content/data --file "$out/chart.png"
for ((n = from; n <= to; n++)); do
  shot=$(printf '%s/shots/level%02d.png' "$out" "$n")
  "$build/bin/loose-ends" --headless --level $((n - 1)) --frames 150 --screenshot-at 2.5 \
    --data-dir "$out/save" --screenshot "$shot" >/dev/null
done
"$build/bin/le-levels" sheets --content content/data --shots "$out/shots" --from "$from" --to "$to" --file "$out/sheet"
echo "chart: $out/chart.png; sheets: $out/sheet*.png"
