#!/usr/bin/env bash
# Installs the default build into a scratch prefix and checks what a packager and a player
# get: the binary, its data, a valid desktop entry and the icon, and a game that starts
# from the installed data alone.
# Usage: scripts/install_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/loose-ends share/loose-ends/data/game.json share/loose-ends/data/store.json \
         share/loose-ends/data/levels/level01.json share/applications/loose-ends.desktop \
         share/icons/hicolor/scalable/apps/loose-ends.svg; do
  [ -e "$prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/loose-ends.desktop"
# Run from elsewhere, so only the installed data can be found.
(cd / && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$prefix/bin/loose-ends" --headless \
  --frames 30 --data-dir "$prefix/save" --screenshot "$prefix/first.png")
[ -s "$prefix/first.png" ] || { echo "install: the installed game drew nothing"; exit 1; }
"$prefix/bin/loose-ends" --version | head -1
echo "install: ok"
