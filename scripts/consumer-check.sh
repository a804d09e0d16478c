#!/usr/bin/env bash
# Uses the format library as another project would: installs it from a build folder into a
# temporary prefix, then builds the README's example program (its main.cpp and CMakeLists.txt,
# taken from the README as written) once with find_package(VRQ), once with pkg-config and once
# with add_subdirectory of this checkout (which must build the library alone), and runs each.
# Usage: scripts/consumer-check.sh [BUILD_DIR]   (default: build, configured and built already)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fenced block after the README line "<!-- consumer check: NAME -->".
readme_block() {
  awk -v marker="<!-- consumer check: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$root/README.md"
}

project="$work/example"
mkdir -p "$project"
readme_block main.cpp >"$project/main.cpp"
readme_block CMakeLists.txt >"$project/CMakeLists.txt"
[ -s "$project/main.cpp" ] && [ -s "$project/CMakeLists.txt" ] || { echo "consumer check: README example not found" >&2; exit 1; }

run_example() {
  local program=$1 folder
  folder=$(mktemp -d "$work/run.XXXXXX")
  (cd "$folder" && "$program")
}

echo "-- install into a temporary prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# Found by name: the library folder is lib/ or, for a /usr prefix, lib/<multiarch>/.
installed() { find "$prefix" -name "$1" -print -quit; }
for f in VRQ.h Version.h libvrq.a VRQConfig.cmake VRQConfigVersion.cmake VRQTargets.cmake vrq.pc; do
  [ -n "$(installed "$f")" ] || { echo "consumer check: $f was not installed" >&2; exit 1; }
done
if ls "$prefix/include/VRQ" | grep -qE 'Accessors\.h$|TableAccessor\.h$|TypedAccess\.h$'; then
  echo "consumer check: internal headers were installed" >&2; exit 1
fi
pcdir=$(dirname "$(installed vrq.pc)")

echo "-- find_package(VRQ)"
cmake -S "$project" -B "$work/with-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/with-cmake" >/dev/null
run_example "$work/with-cmake/vrq_example"

echo "-- pkg-config"
PKG_CONFIG_PATH="$pcdir" pkg-config --exists vrq
# shellcheck disable=SC2046
g++ -std=c++17 -Wall -Wextra -Werror "$project/main.cpp" -o "$work/vrq_example_pc" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs vrq)
run_example "$work/vrq_example_pc"

echo "-- add_subdirectory of the checkout (the library alone)"
sub="$work/as-subproject"
mkdir -p "$sub"
sed "s|^find_package(VRQ.*|add_subdirectory(\"$root\" vrq)|" "$project/CMakeLists.txt" >"$sub/CMakeLists.txt"
cp "$project/main.cpp" "$sub/"
cmake -S "$sub" -B "$sub/build" -G Ninja >/dev/null
if cmake --build "$sub/build" --target help | grep -qE 'vrqhost|vrqexport|vrqinfo|_tests'; then
  echo "consumer check: add_subdirectory builds more than the library" >&2; exit 1
fi
cmake --build "$sub/build" -j "${JOBS:-$(nproc)}" >/dev/null
run_example "$sub/build/vrq_example"
echo "-- consumer check passed"
