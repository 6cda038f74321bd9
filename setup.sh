#!/usr/bin/env bash
# One entry point for a fresh Debian machine:
#   bash setup.sh play   installs what is missing, builds the game and its data set, starts it
#   bash setup.sh test   builds everything (the tests and the tools too), runs every test under
#                        a private Xvfb, then the drawing tests again on Mesa's softpipe driver
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}

packages=(build-essential cmake pkg-config libsfml-dev libgtest-dev nlohmann-json3-dev
  librsvg2-bin fonts-vlgothic abcmidi fluidsynth timgm6mb-soundfont
  libfreetype-dev libx11-dev libopenal-dev xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

case "$mode" in
  play)
    # Only what the game needs: the test binaries take most of a full build.
    cmake --build build -j"$(nproc)" --target yukiakari dataset
    cd build/game
    exec ../yukiakari
    ;;
  test)
    cmake --build build -j"$(nproc)"
    dfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$dfile"' EXIT
    for _ in $(seq 200); do [ -s "$dfile" ] && break; sleep 0.05; done
    [ -s "$dfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$dfile")"
    export ALSOFT_DRIVERS=null
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The drawing tests once more on Mesa's other software driver: the pictures must hold on
    # any conforming OpenGL, not only on the one this machine uses by default.
    GALLIUM_DRIVER=softpipe ctest --test-dir build --output-on-failure -j"$(nproc)" -L drawing
    ;;
  *)
    echo "usage: bash setup.sh [play|test]" >&2
    exit 2
    ;;
esac
