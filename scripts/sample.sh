#!/usr/bin/env bash
# The main job on the bundled sample: the host program loads the exporter plug-in,
# builds the sample scene (samples/scene.mel) and exports it with vrqInit /
# vrqExport -s / vrqTerminate and through the "VRQ Export" translator
# (samples/export.mel); then the format library reads every file back and says
# what it holds. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
need=()
for pkg in cmake ninja-build g++ liblua5.1-0-dev libstb-dev pkg-config; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
build="$root/build-sample"
echo "== configure $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRQ_TESTS=OFF >/dev/null
echo "== build vrqhost-run, the exporter plug-in and vrqinfo (minutes the first time, seconds after)"
started=$SECONDS
cmake --build "$build" --target vrqhost-run vrqexport_plugin vrqinfo
echo "== built in $((SECONDS - started)) s; export the sample"
out="$root/out"
rm -rf "$out" && mkdir -p "$out"
"$build/host/vrqhost-run" -prefs "$out" -plugin "$build/plugin/vrqexport_plugin.so" \
  -script samples/scene.mel -command "global string \$vrqSampleOut = \"$out\";" -script samples/export.mel
echo
echo "exported files:"
for f in "$out"/*.vrq; do echo "  $f ($(stat -c %s "$f") bytes, $(head -c 9 "$f" | tail -c 1 | sed 's/A/ascii/;s/B/binary/'))"; done
echo
"$build/tools/vrqinfo" "$out"/*.vrq
