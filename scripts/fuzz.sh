#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, seeded from
# the shipped data files and the kept regression inputs in fuzz/corpus/<target>/.
# Usage: scripts/fuzz.sh [SECONDS per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=$(nproc)
cmake --preset fuzz >/dev/null
targets=(level store settings ad_network save)
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed() {  # seed <target> <files...>
  mkdir -p "$work/$1"
  cp fuzz/corpus/"$1"/* "$work/$1/" 2>/dev/null || true
  shift_target=$1; shift
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$work/$shift_target/"; done
  return 0
}
seed level content/data/levels/*.json
seed store content/data/store.json
seed settings content/data/game.json
seed ad_network content/data/ads.json
seed save
failed=0
for t in "${targets[@]}"; do
  printf '\n=== fuzz_%s for %ss ===\n' "$t" "$seconds"
  mkdir -p "$work/crash-$t"
  if ! ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/fuzz_"$t" "$work/$t" \
      -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$work/crash-$t/" 2>"$work/$t.log"; then
    failed=1
    tail -40 "$work/$t.log"
    mkdir -p fuzz/found && cp "$work/crash-$t"/* fuzz/found/ 2>/dev/null || true
    echo "fuzz_$t found a crash; the input is kept in fuzz/found/"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$t.log" || true
done
exit $failed
