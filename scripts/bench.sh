#!/usr/bin/env bash
# Measures load and save throughput of the format library beside tinyobjloader
# and assimp on the same mesh, and how load, export and model building scale with the
# node count. Not part of the test command.
#   VRQ_BENCH_BUILD  build folder (default: build-bench, apart from the test build)
#   VRQ_BENCH_CPU    the core the run is pinned to (default: 0)
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Load).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${VRQ_BENCH_BUILD:-$root/build-bench}
need=()
for pkg in cmake ninja-build g++ libbenchmark-dev libtinyobjloader-dev libassimp-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRQ_TESTS=OFF -DVRQ_BENCH=ON >/dev/null
cmake --build "$build" --target vrq_bench
# Every file the run writes goes to a folder of its own, removed however the run ends.
VRQ_BENCH_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vrq-bench.XXXXXX")
export VRQ_BENCH_DIR
trap 'rm -rf "$VRQ_BENCH_DIR"' EXIT
taskset -c "${VRQ_BENCH_CPU:-0}" "$build/bench/vrq_bench" --benchmark_counters_tabular=true "$@"
