#!/usr/bin/env bash
# Builds the toolkit warning-clean, runs every test suite, runs them again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes both file loaders
# for a bounded time. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

need=()
for pkg in cmake ninja-build g++ clang libgtest-dev liblua5.1-0-dev libstb-dev libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# Parallel jobs for builds and tests: CMAKE_BUILD_PARALLEL_LEVEL when set, else every core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
started=$SECONDS

# Runs one phase under its name and says how long it took.
phase() {
  local name=$1; shift
  local from=$SECONDS
  echo "== $name"
  "$@"
  echo "== $name: done in $((SECONDS - from)) s"
}

build_tree() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
}
run_tests() {
  local dir=$1; shift
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure "$@"
}

fuzz_loaders() {
  cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVRQ_FUZZ=ON -DVRQ_TESTS=OFF
  cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_load
  local corpus
  corpus=$(mktemp -d)
  cp "$root"/fuzz/corpus/* "$corpus"/
  "$root/build-fuzz/fuzz/fuzz_load" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus"
  rm -rf "$corpus"
}

echo "== $jobs parallel jobs (set CMAKE_BUILD_PARALLEL_LEVEL to change)"
phase "build" build_tree "$root/build"
phase "tests" run_tests "$root/build"
phase "consumer check" bash "$root/scripts/consumer-check.sh" "$root/build"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
phase "sanitizer build" build_tree "$root/build-sanitize" -DVRQ_SANITIZE=ON
# LeakSanitizer's own tracer can crash at a test's exit on a loaded machine ("Tracer caught
# signal 11") after the test passed; such a test runs once more. A real fault fails both runs.
phase "sanitizer tests" run_tests "$root/build-sanitize" --repeat until-pass:2
phase "fuzzing" fuzz_loaders
echo "all tests passed in $((SECONDS - started)) s"
