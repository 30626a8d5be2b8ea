#!/usr/bin/env bash
# Builds the browser version: the libraries once (cached), then the game, into OUT (default
# build/web). With --test-hook the page also lets a test read the game's state.
#   cmake/web/build_site.sh [--test-hook] [OUT]
set -euo pipefail
cd "$(dirname "$0")/../.."
hook=OFF
if [ "${1:-}" = "--test-hook" ]; then hook=ON; shift; fi
out="$(realpath -m "${1:-build/web}")"
# Debian's emscripten finds its JavaScript modules (acorn) in the system's node folder.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
deps="$(cmake/web/build_deps.sh | tail -n 1)"
tree="build/web-build-$([ "$hook" = ON ] && echo test || echo release)"
emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DWEB_DEPS="$deps" -DWEB_OUTPUT_DIR="$out" \
  -DZELLORY_WEB_TEST_HOOK="$hook" >/dev/null
cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)"
echo "$out"
