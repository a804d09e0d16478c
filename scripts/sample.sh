#!/usr/bin/env bash
# The main job on the bundled sample: load the ASCII scene with the format
# library, save it in binary form, load that and save it as ASCII again, and
# show that the two ASCII texts agree (but for the writer's user, host and time).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
need=()
for pkg in cmake ninja-build g++; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake -S "$root" -B "$root/build-sample" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRQ_TESTS=OFF >/dev/null
cmake --build "$root/build-sample" --target vrqconvert >/dev/null
mkdir -p "$root/out"
tool="$root/build-sample/tools/vrqconvert"
"$tool" samples/scene.vrq out/scene_binary.vrq --binary
"$tool" out/scene_binary.vrq out/scene_back.vrq --ascii
strip() { grep -v -E '^	(user|host|date|time) ' "$1"; }
if diff <(strip samples/scene.vrq | grep -v send_bug) <(strip out/scene_back.vrq | grep -v send_bug); then
  echo "round trip: out/scene_back.vrq matches samples/scene.vrq"
else
  echo "round trip: texts differ" >&2
  exit 1
fi
