#!/bin/sh
# Lists the game's functions that a start runs, for the release link to place side by side
# (cmake/startup_layout.cmake): one start of the release build to its first frame, under
# callgrind on a virtual display, its functions in the program written to
# cmake/startup_functions.txt. Run it again when a start runs much new code; a stale list only
# costs memory at start. Needs valgrind.
#   bench/startup_functions.sh [BINARY]   (default build/release/bin/zellory)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bin/zellory}
if [ ! -x "$bin" ]; then
  echo "startup_functions.sh: $bin is missing; build it first (./zellory build)" >&2
  exit 1
fi
bin=$(realpath "$bin")  # as callgrind names the objects it ran
command -v valgrind >/dev/null || { echo "startup_functions.sh: needs valgrind" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zellory-functions-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$root/tests/e2e/run_window.sh" valgrind -q --tool=callgrind --demangle=no --separate-threads=no \
  --callgrind-out-file="$work/run.%p" "$bin" --frames 1 --data-dir "$work/data" >/dev/null
# Callgrind names an object or a function in full once, as "ob=(7) /path" or "fn=(12) name"
# (or cob=, cfn= for a callee), and by its number alone after that; "fn=" lines belong to the
# last "ob=".
awk -v bin="$bin" '
  /^c?ob=/ { id = $1; sub(/^c?ob=/, "", id); name = substr($0, length($1) + 2); if (name != "") obs[id] = name
             if ($0 ~ /^ob=/) here = (obs[id] == bin); next }
  /^c?fn=/ { id = $1; sub(/^c?fn=/, "", id); name = substr($0, length($1) + 2); if (name != "") fns[id] = name
             if ($0 ~ /^fn=/ && here) print fns[id] }
' "$work"/run.* | sed "s/'[0-9]*\$//" | grep -v -e '^0x' -e '^(below main)$' | LC_ALL=C sort -u > "$root/cmake/startup_functions.txt"
echo "startup_functions.sh: $(wc -l < "$root/cmake/startup_functions.txt") functions in cmake/startup_functions.txt"
