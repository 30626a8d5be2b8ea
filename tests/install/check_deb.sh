#!/bin/sh
# Builds the .deb of a build folder with CPack and checks it: its name and version, the Debian
# runtime packages it depends on (each one a real package, installed here), that it holds every
# installed file under /usr and nothing elsewhere, and that the game unpacked from it runs.
#   check_deb.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
check=check_deb
tools="cpack dpkg-deb dpkg-shlibdeps dpkg-query"
. "$(dirname "$0")/common.sh"

cpack -G DEB -B "$tmp" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 || fail "cpack failed: $(cat "$tmp/cpack.log")"
deb=$tmp/zellory_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$tmp")"
[ "$(dpkg-deb -f "$deb" Package)" = zellory ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sort -u)
for pkg in libsdl2-2.0-0 libsdl2-ttf-2.0-0 zlib1g libcurl4 libsqlite3-0 fonts-dejavu-core; do
  echo "$names" | grep -qxF "$pkg" || fail "Depends lacks $pkg: $depends"
done
for pkg in $names; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
    fail "Depends names $pkg, which is not an installed Debian package here"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/zellory ./usr/bin/zellory-db ./usr/share/applications/zellory.desktop \
  ./usr/share/metainfo/zellory.metainfo.xml ./usr/share/man/man6/zellory.6.gz ./usr/share/man/man1/zellory-db.1.gz \
  ./usr/share/icons/hicolor/16x16/apps/zellory.png ./usr/share/icons/hicolor/512x512/apps/zellory.png; do
  echo "$files" | grep -qxF "$f" || fail "the package lacks $f"
done
outside=$(echo "$files" | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"

dpkg-deb -x "$deb" "$tmp/root"
mkdir "$tmp/home"
(cd "$tmp" && HOME="$tmp/home" SDL_AUDIODRIVER=dummy "$tmp/root/usr/bin/zellory" --headless --frames 120 >/dev/null) ||
  fail "the packaged game does not run"
echo "check_deb: $(basename "$deb") depends on: $depends"
