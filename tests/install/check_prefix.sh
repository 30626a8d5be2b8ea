#!/bin/sh
# Installs a build into a temporary prefix and checks what a desktop gets from it: both programs,
# the desktop entry and the AppStream file (through their validators), every icon size, the man
# pages, and the installed game playing from that prefix, away from the source tree, in a fresh
# home: a whole game headless, and a window whose text finds its font.
#   check_prefix.sh BUILD_DIR RUN_WINDOW
set -eu
build=$1
run_window=$2
check=check_prefix
tools="desktop-file-validate appstream-util gzip od"
. "$(dirname "$0")/common.sh"

p=$tmp/prefix
cmake --install "$build" --prefix "$p" >/dev/null || fail "cmake --install failed"
for f in bin/zellory bin/zellory-db share/applications/zellory.desktop share/metainfo/zellory.metainfo.xml \
  share/man/man6/zellory.6.gz share/man/man1/zellory-db.1.gz; do
  [ -f "$p/$f" ] || fail "not installed: $f"
done
[ -x "$p/bin/zellory" ] && [ -x "$p/bin/zellory-db" ] || fail "the programs are not executable"

# Each size is a PNG of its own size: the IHDR width and height follow the 16-byte signature and header.
for s in 16 22 24 32 48 64 128 256 512; do
  png=$p/share/icons/hicolor/${s}x${s}/apps/zellory.png
  [ -f "$png" ] || fail "no ${s} px icon"
  [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "${s} px icon is not a PNG"
  dims=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
  [ "$dims" = "$(printf '%08x%08x' "$s" "$s")" ] || fail "${s} px icon has the size $dims"
done

entry=$p/share/applications/zellory.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejected $entry"
for line in 'Exec=zellory' 'Icon=zellory' 'Categories=Game;LogicGame;' 'Name=Zellory'; do
  grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
done
appstream-util validate-relax --nonet "$p/share/metainfo/zellory.metainfo.xml" >/dev/null ||
  fail "appstream-util rejected the metainfo: $(appstream-util validate-relax --nonet "$p/share/metainfo/zellory.metainfo.xml")"

# The man pages are whole and say what --help says.
gzip -dc "$p/share/man/man6/zellory.6.gz" | grep -q 'autoplay' || fail "zellory.6 lacks the flags"
gzip -dc "$p/share/man/man1/zellory-db.1.gz" | grep -q '^\.B zellory-db' || fail "zellory-db.1 names another command"
if gzip -dc "$p/share/man/man1/zellory-db.1.gz" | grep -q "${HOME:-/nonexistent}/"; then fail "zellory-db.1 shows the builder's home"; fi

# The installed game, run as a player would: another folder, a fresh home, a bare environment.
home=$tmp/home
mkdir "$home"
out=$(cd "$tmp" && env -i HOME="$home" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
  "$p/bin/zellory" --headless --autoplay 1 --seed 5 --data-dir "$home/data") || fail "the installed game failed: $out"
# A game ends lost (greyed out) or won (every game is a level).
echo "$out" | grep -qE '"ended":\{("gameOver":1|"gameOver":0,"limit":0,"stuck":0,"won":1)' || fail "the installed game did not play a game to its end: $out"
[ -s "$home/data/prefs.json" ] || fail "the installed game kept no settings"

err=$(cd "$tmp" && HOME="$home" "$run_window" "$p/bin/zellory" --frames 30 --data-dir "$home/data" \
  --screenshot "$tmp/shot.png" 2>&1 >/dev/null) || fail "the installed game failed in a window: $err"
case "$err" in *"not found"*) fail "the installed game misses something: $err" ;; esac
[ -s "$tmp/shot.png" ] || fail "no screenshot from the installed game's window"
echo "check_prefix: installed, validated and played from $p"
