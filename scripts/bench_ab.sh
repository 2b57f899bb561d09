#!/usr/bin/env bash
# Compares rope_bench builds on a noisy machine: runs them in turns, pinned to one core,
# and prints each case's fastest ns per particle per sub-step for each build. Taking turns
# cancels most of the drift that a shared machine shows from one minute to the next.
#
#   scripts/bench_ab.sh ROUNDS BENCH [BENCH...]
#   e.g. scripts/bench_ab.sh 4 /tmp/before/rope_bench build/default/bench/rope/rope_bench
#
# LE_BENCH_CPU picks the core (default 1); LE_BENCH_FILTER the cases (default the four
# 8- and 64-rope cases).
set -euo pipefail
if [ "$#" -lt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 ROUNDS BENCH [BENCH...]" >&2
  exit 2
fi
rounds=$1
shift
for b in "$@"; do
  [ -x "$b" ] || { echo "$0: not an executable: $b" >&2; exit 2; }
done
cpu=${LE_BENCH_CPU:-1}
filter=${LE_BENCH_FILTER:-'BM_RopeStep/ropes:(8|64)/'}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for _ in $(seq "$rounds"); do
  for b in "$@"; do
    taskset -c "$cpu" "$b" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_min_time=0.1 \
      --benchmark_report_aggregates_only=false --benchmark_format=csv 2>/dev/null |
      sed "s|^|$b,|" >>"$out"
  done
done
python3 - "$out" "$@" <<'PY'
import csv, sys
rows, benches = sys.argv[1], sys.argv[2:]
best, header = {}, None
for row in csv.reader(open(rows)):
    bench, fields = row[0], row[1:]
    if fields and fields[0] == "name":
        header = fields
        continue
    if header is None or "ns_per_particle_substep" not in header:
        continue
    name = fields[0]
    if any(name.endswith(s) for s in ("_mean", "_median", "_stddev", "_cv")):
        continue
    value = float(fields[header.index("ns_per_particle_substep")])
    key = (name, bench)
    best[key] = min(best.get(key, value), value)
for name in sorted({n for n, _ in best}):
    cells = [f"{best[(name, b)]:6.1f}" if (name, b) in best else "     -" for b in benches]
    print(f"{name:40s}" + " ".join(cells))
print("builds, in column order:", *benches, sep="\n  ")
PY
