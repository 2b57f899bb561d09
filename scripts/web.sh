#!/usr/bin/env bash
# Builds the browser build into build/web/ and serves it at http://127.0.0.1:8080/.
#   --build-only   stop after the build
#   --port N       serve on port N
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port)
      [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] ||
        { echo "web.sh: --port needs a port number from 1 to 65535" >&2; exit 2; }
      port="$2"; shift ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done

command -v emcc >/dev/null || { echo "web.sh: emscripten is missing: run bash scripts/setup.sh" >&2; exit 1; }
# emscripten's optimizer runs on node with Debian's packaged node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web -j "${LE_JOBS:-4}"
echo "web.sh: built into build/web/"
[ "$serve" -eq 1 ] || exit 0
exec python3 scripts/serve_web.py build/web "$port"
