#!/usr/bin/env bash
# Compares benchmark builds on a noisy machine: runs them in turns, pinned to one core,
# and prints each case's fastest figure for each build (by default rope_bench's ns per
# particle per sub-step). Taking turns cancels most of the drift that a shared machine shows
# from one minute to the next.
#
#   scripts/bench_ab.sh ROUNDS BENCH [BENCH...]
#   e.g. scripts/bench_ab.sh 4 /tmp/before/rope_bench build/default/bench/rope/rope_bench
#
# LE_BENCH_CPU picks the cores (default 1; a list such as 5,6,7 for benchmarks whose GL
# driver draws on threads of its own); LE_BENCH_FILTER the cases (default the four 8- and
# 64-rope cases); LE_BENCH_COUNTER the figure compared (default ns_per_particle_substep);
# LE_BENCH_MIN_TIME the seconds each repetition runs at least (default 0.1).
# The render benchmark:
#   LE_BENCH_CPU=5,6,7 LP_NUM_THREADS=2 LE_BENCH_FILTER=BM_HeaviestLevelDrawn LE_BENCH_MIN_TIME=2 \
#     LE_BENCH_COUNTER=cpu_ms_per_frame scripts/bench_ab.sh 3 /tmp/before/render_bench \
#     build/default/bench/render/render_bench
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
counter=${LE_BENCH_COUNTER:-ns_per_particle_substep}
min_time=${LE_BENCH_MIN_TIME:-0.1}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for _ in $(seq "$rounds"); do
  for b in "$@"; do
    taskset -c "$cpu" "$b" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_min_time="$min_time" \
      --benchmark_report_aggregates_only=false --benchmark_format=csv 2>/dev/null |
      sed "s|^|$b,|" >>"$out"
  done
done
python3 - "$out" "$counter" "$@" <<'PY'
import csv, sys
rows, counter, benches = sys.argv[1], sys.argv[2], sys.argv[3:]
best, header = {}, None
for row in csv.reader(open(rows)):
    bench, fields = row[0], row[1:]
    if fields and fields[0] == "name":
        header = fields
        continue
    if header is None or counter not in header:
        continue
    name = fields[0]
    if any(name.endswith(s) for s in ("_mean", "_median", "_stddev", "_cv")):
        continue
    value = float(fields[header.index(counter)])
    key = (name, bench)
    best[key] = min(best.get(key, value), value)
for name in sorted({n for n, _ in best}):
    cells = [f"{best[(name, b)]:6.1f}" if (name, b) in best else "     -" for b in benches]
    print(f"{name:40s}" + " ".join(cells))
print("builds, in column order:", *benches, sep="\n  ")
PY
