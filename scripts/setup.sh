#!/usr/bin/env bash
# Installs the Debian packages Loose Ends needs to build, run and test.
# Idempotent: only missing packages are installed, and it says which.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  libopenal-dev libsqlite3-dev sqlite3 libccd-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  xvfb xdotool x11-utils imagemagick desktop-file-utils
  clang libclang-rt-14-dev clang-format-14
  emscripten nodejs chromium fonttools python3-brotli librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# npm comes with some node packages and as Debian's own package with others.
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
else
  echo "setup: installing ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  echo "setup: done"
fi

# The browser tests' node modules, exactly as package-lock.json pins them. No browser is
# downloaded: the tests drive Debian's chromium.
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
stamp="$web_tests/node_modules/.installed-from-lock"
if ! cmp -s "$web_tests/package-lock.json" "$stamp"; then
  echo "setup: installing the browser tests' node modules (npm ci)"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
  cp "$web_tests/package-lock.json" "$stamp"
fi
