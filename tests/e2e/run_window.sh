#!/bin/sh
# Runs a command under a virtual display of its own. Xvfb chooses a free display number itself
# (-displayfd), so several of these can run at once; the display goes away with the command.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zellory-xvfb-XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
tries=0
while [ ! -s "$tmp/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "run_window.sh: Xvfb did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export SDL_AUDIODRIVER
"$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$tmp"
exit "$rc"
