#!/usr/bin/env bash
# Builds the browser build's C libraries (SDL2, FreeType, SDL2_ttf) with Debian's
# emscripten from Debian's own source packages, since emscripten's ports download from outside.
# The result is cached in ${XDG_CACHE_HOME:-~/.cache}/zellory/ under a key made of the package
# versions and the emscripten version, so later runs (and fresh clones) reuse it.
# Prints the prefix holding include/ and lib/ on its last line.
set -euo pipefail

PKGS=(libsdl2 freetype libsdl2-ttf)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zellory"
emver="$(emcc --version 2>/dev/null | head -1 | sed 's/.* \([0-9][0-9.]*\).*/\1/')"

# Versions come from the source lists apt is given below, so the key changes with a Debian update.
aptsrc="$(mktemp -d)"
trap 'rm -rf "$aptsrc" "${work:-}"' EXIT
# A deb-src list derived from the machine's configured Debian sources; no host is written down here.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$aptsrc/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$aptsrc/sources.list"
fi
APT=(-o Dir::Etc::SourceList="$aptsrc/sources.list" -o Dir::Etc::SourceParts="$aptsrc"
     -o Dir::State::Lists="$aptsrc/lists" -o Dir::Cache="$aptsrc/cache" -o APT::Sandbox::User=root)
mkdir -p "$aptsrc/lists/partial" "$aptsrc/cache/archives/partial"
touch "$aptsrc/sources.list"

versions=""
have_key=""
if ls "$cache_root"/web-deps-*/.done >/dev/null 2>&1; then
  have_key="yes"
fi
if ! apt-get "${APT[@]}" update -qq >/dev/null 2>&1; then
  # No package lists reachable: use the newest cached build when there is one.
  if [ -n "$have_key" ]; then
    ls -d "$cache_root"/web-deps-* | sort | tail -1
    exit 0
  fi
  echo "build_deps.sh: cannot read Debian's source lists" >&2
  exit 1
fi
for p in "${PKGS[@]}"; do
  v="$(apt-cache "${APT[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
  [ -n "$v" ] || { echo "build_deps.sh: no source package $p" >&2; exit 1; }
  versions="${versions}${p}_${v}"
done
key="$(printf '%s emcc-%s' "$versions" "$emver" | sha256sum | cut -c1-16)"
prefix="$cache_root/web-deps-$key"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

jobs="$(nproc 2>/dev/null || echo 2)"
work="$(mktemp -d)"
( cd "$work" && apt-get "${APT[@]}" source --download-only "${PKGS[@]}" >/dev/null 2>&1 )
rm -rf "$prefix.tmp"
mkdir -p "$prefix.tmp"

unpack() {  # package -> source folder
  local tarball
  tarball="$(ls "$work"/"$1"_*.orig.tar.* | head -1)"
  mkdir -p "$work/src-$1"
  tar xf "$tarball" -C "$work/src-$1" --strip-components=1
  echo "$work/src-$1"
}

cmake_build() {  # source folder, extra cmake args...
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix.tmp" -DCMAKE_PREFIX_PATH="$prefix.tmp" \
    -DCMAKE_FIND_ROOT_PATH="$prefix.tmp" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/configure.log" 2>&1 \
    || { cat "$src/configure.log" >&2; exit 1; }
  emmake cmake --build "$src/build" -j "$jobs" >"$src/build.log" 2>&1 || { tail -40 "$src/build.log" >&2; exit 1; }
  cmake --install "$src/build" >/dev/null
}

echo "Building the browser libraries once (cached in $prefix)..." >&2
cmake_build "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
touch "$prefix.tmp/.done"
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
echo "$prefix"
