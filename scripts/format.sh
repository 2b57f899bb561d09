#!/usr/bin/env bash
# Lays out every C++ file of the repository as .clang-format says (clang-format 14, which
# scripts/setup.sh installs). --check changes nothing and fails, naming each place, where a
# file is laid out otherwise; scripts/test.sh runs it first.
set -euo pipefail
cd "$(dirname "$0")/.."
files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
  else
    find . \( -path './build*' -o -path '*/node_modules' -o -path './.*' \) -prune -o \
      \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
if [ "${1:-}" = "--check" ]; then
  files | xargs -0 clang-format-14 --dry-run --Werror
else
  files | xargs -0 clang-format-14 -i
fi
