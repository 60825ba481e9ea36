#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and play.
# Idempotent: packages already present are left alone, so a second run is a quick no-op.
# Uses sudo when not run as root.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
    # libraries
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsqlite3-dev libembree-dev libtinygltf-dev libstb-dev fonts-dejavu-core
    # the desktop window and the GLES 3 renderer; Xvfb and Mesa's software GL for screenshot tests
    libglfw3-dev libgles-dev libegl-dev xvfb xauth libgl1-mesa-dri
    # sound on the desktop: OpenAL Soft (its loopback device renders the mix to memory for tests)
    libopenal-dev
    # the browser build (emscripten brings its clang, binaryen and libc++) and its test in
    # Chromium; the test's npm packages are installed by scripts/browser-test.sh (npm ci)
    emscripten chromium
    # the browser build packs only the glyphs the game's text draws of its font (pyftsubset)
    fonttools
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
