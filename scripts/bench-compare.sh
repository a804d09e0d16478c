#!/usr/bin/env bash
# Times this checkout's bench/ against another revision's on one core: the two
# programs run in turn, round after round, and each benchmark's best time is kept, so
# that the load of a shared machine moves both alike and the minimum shows the cost.
#   bash scripts/bench-compare.sh REVISION [ROUNDS] [BENCHMARK FILTER]
#   VRQ_BENCH_CPU  the core the runs are pinned to (default: 0)
# Builds both in folders of their own (VRQ_BENCH_BUILD for this checkout, as bench.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
revision=${1:?revision to compare against}
rounds=${2:-5}
filter=${3:-BM_VrqAscii}
work=$(mktemp -d "${TMPDIR:-/tmp}/vrq-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
git -C "$root" archive "$revision" | tar -x -C "$work" --one-top-level=old
build=${VRQ_BENCH_BUILD:-$root/build-bench}
for tree in "$work/old:$work/old/build-bench" "$root:$build"; do
  cmake -S "${tree%%:*}" -B "${tree#*:}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRQ_TESTS=OFF -DVRQ_BENCH=ON >/dev/null
  cmake --build "${tree#*:}" --target vrq_bench >/dev/null
done
mkdir "$work/files"
export VRQ_BENCH_DIR=$work/files
for round in $(seq "$rounds"); do
  for side in old new; do
    program=$work/old/build-bench/bench/vrq_bench
    [ "$side" = new ] && program=$build/bench/vrq_bench
    taskset -c "${VRQ_BENCH_CPU:-0}" "$program" --benchmark_filter="$filter" --benchmark_counters_tabular=false \
      2>/dev/null | awk -v side="$side" '$1 ~ /^BM_/ && $3 ~ /s$/ { print side, $1, $2, $3 }' >>"$work/times"
  done
done
# The best time of each benchmark on each side, and new against old.
printf "%-50s %12s %12s %8s\n" "benchmark (best of $rounds)" "$revision" "this" "old/new"
awk '{ key = $2; unit[key] = $4; if (!((side = $1 SUBSEP key) in best) || $3 < best[side]) best[side] = $3 }
     END { for (s in best) { split(s, p, SUBSEP); if (p[1] != "old") continue; k = p[2]
             if (("new" SUBSEP k) in best)
               printf "%-50s %9.2f %-2s %9.2f %-2s %8.2f\n", k, best[s], unit[k], best["new" SUBSEP k], unit[k], best[s] / best["new" SUBSEP k] } }' \
  "$work/times" | sort
