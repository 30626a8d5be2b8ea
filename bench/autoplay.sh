#!/bin/sh
# Headless autoplay speed beside its goal: runs the autoplay benchmark (its own table first), then
# prints frames per second with the board's invariants checked every frame next to the goal of
# 90,000, and the 1,000-game run's slowest frames and memory growth; its first and last 100 games
# beside games from a fresh start at a late level tell what makes the long run slower.
#
#   bench/autoplay.sh [AUTOPLAY_BENCH] [benchmark flags...]   (default build/bench/bin/autoplay_bench)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bench/bin/autoplay_bench}
[ $# -gt 0 ] && shift
if [ ! -x "$bin" ]; then
  echo "autoplay.sh: $bin is missing; build the bench preset first (./zellory bench)" >&2
  exit 1
fi
goal=90000
out=$(mktemp "${TMPDIR:-/tmp}/zellory-autoplay-XXXXXX")
trap 'rm -f "$out"' EXIT
"$bin" --benchmark_out="$out" --benchmark_out_format=json "$@"

# One counter of one benchmark from the JSON report: each run is an object whose "name" line
# comes before its counters, one member a line.
counter() {  # benchmark-name-prefix counter
  awk -v want="$1" -v key="\"$2\":" '
    $1 == "\"name\":" { name = $2; gsub(/[",]/, "", name); next }
    index(name, want) == 1 && $1 == key { v = $2; sub(/,$/, "", v); print v; exit }' "$out"
}
frames=$(counter BM_AutoplayFrames frames/s)
games=$(counter BM_AutoplayGames/fps:60/level:0 frames/s)
long=$(counter BM_AutoplayThousandGames frames/s)
p99=$(counter BM_AutoplayThousandGames p99_us)
growth=$(counter BM_AutoplayThousandGames growth_KiB)
first=$(counter BM_AutoplayThousandGames first100_frames/s)
last=$(counter BM_AutoplayThousandGames last100_frames/s)
late=$(counter BM_AutoplayGames/fps:60/level:46 frames/s)

echo
echo "Headless autoplay, the board's invariants checked every frame (load average $(cut -d ' ' -f 1 /proc/loadavg 2>/dev/null || echo '?')):"
echo
echo "| figure | value | goal | ratio |"
echo "|---|---|---|---|"
row() {  # label value
  [ -n "$2" ] && awk -v l="$1" -v v="$2" -v g="$goal" 'BEGIN { printf "| %s | %.0f frames/s | at least %d | %.2f |\n", l, v, g, v / g }'
  return 0
}
row "a game in progress" "$frames"
row "whole games, load to play again" "$games"
row "1,000 games in a row" "$long"
row "  its first 100 games (up to level 28)" "$first"
row "  its last 100 games (level 53)" "$last"
row "10 games from a fresh start at level 46" "$late"
[ -n "$p99" ] && awk -v v="$p99" 'BEGIN { printf "| slowest 1 %% of frames over 1,000 games | %.0f us or more | kept | |\n", v }'
[ -n "$growth" ] && awk -v v="$growth" 'BEGIN { printf "| memory growth, game 100 to game 1,000 | %.0f KiB | flat | |\n", v }'
exit 0
