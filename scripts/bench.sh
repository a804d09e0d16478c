#!/usr/bin/env bash
# Measures load and save throughput of the format library beside tinyobjloader
# and assimp on the same mesh. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
need=()
for pkg in cmake ninja-build g++ libbenchmark-dev libtinyobjloader-dev libassimp-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRQ_TESTS=OFF -DVRQ_BENCH=ON >/dev/null
cmake --build "$root/build-bench" --target vrq_bench
taskset -c 0 "$root/build-bench/bench/vrq_bench" --benchmark_counters_tabular=true "$@"
