#!/usr/bin/env bash
# Redraws the reference pictures the screen tests compare with (tests/menus/reference,
# tests/rewards/reference, the board looks' in tests/look/reference) from the current build,
# for a screen changed on purpose. Look at every picture it lists before committing it: from
# then on the tests hold the screens to them. tests/look's level, map and store pictures,
# drawn by an older renderer on purpose, are redrawn only when the filter names them
# ('*ScreenLook.*': the suite's full name is Screens/ScreenLook).
#   bash scripts/refresh_pictures.sh                        # every menu and offer screen
#   bash scripts/refresh_pictures.sh 'MenuScreensTest.*'    # only tests matching a filter
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-}
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake --preset default >/dev/null
cmake --build --preset default -j "${LE_JOBS:-$(nproc)}" --target test_look test_menus test_rewards test_rewards_game
bin=build/default/tests
shots=$(mktemp -d)
run() {  # program, the tests of it that draw screens
  local f=$2
  if [ -n "$filter" ]; then f=$filter; fi
  LE_SHOTS=$shots LE_LOOK_WRITE_REFERENCE=1 "$bin/$1" --gtest_filter="$f" | grep '^wrote ' || true
}
run look/test_look 'BoardLookPictures.*'
run menus/test_menus 'MenuScreensTest.*'
run rewards/test_rewards 'RewardScreens.*'
run rewards/test_rewards_game 'RewardGameScreens.*'
rm -rf "$shots"
git status --short -- 'tests/*/reference/*'
