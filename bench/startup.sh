#!/bin/sh
# Whole-process benchmark of the window, each figure beside its floor: an empty SDL window drawing
# one line of SDL_ttf text on the software renderer (bench/floor/floor_window.cpp, built here).
# Game and floor run in turn on one virtual display, so a drifting machine load hits both alike:
#   - exec to the first presented frame (`zellory --frames 1`; the program prints the moment of its
#     first frame when ZELLORY_REPORT_FIRST_FRAME=1, the clock starts just before exec),
#   - peak resident memory of that run,
#   - CPU seconds per wall second while autoplaying in the window (the floor redraws every frame).
#
#   bench/startup.sh [BINARY] [RUNS] [PLAY_FRAMES]   (default build/release/bin/zellory, 10, 300)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bin/zellory}
runs=${2:-10}
play_frames=${3:-300}
if [ ! -x "$bin" ]; then
  echo "startup.sh: $bin is missing; build it first (./zellory build)" >&2
  exit 1
fi
floor=$root/build/bench-floor/floor_window
floor_src=$root/bench/floor/floor_window.cpp
if [ ! -x "$floor" ] || [ "$floor_src" -nt "$floor" ]; then
  mkdir -p "$(dirname "$floor")"
  # shellcheck disable=SC2046
  c++ -O2 -std=c++17 "$floor_src" -o "$floor" $(pkg-config --cflags --libs sdl2 SDL2_ttf)
fi
if [ -z "${ZELLORY_BENCH_DISPLAY_STARTED:-}" ]; then
  ZELLORY_BENCH_DISPLAY_STARTED=1 exec "$root/tests/e2e/run_window.sh" "$0" "$bin" "$runs" "$play_frames"
fi

data=$(mktemp -d "${TMPDIR:-/tmp}/zellory-bench-XXXXXX")
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
"$bin" --frames 1 --data-dir "$data/warm" >/dev/null 2>&1 || true  # page cache warm, like a second launch
"$floor" 1 >/dev/null 2>&1 || true

# One start: appends "exec_to_first_frame_ms peak_kb" to the file.
first_frame() {  # file command...
  file=$1
  shift
  start_us=$(($(date +%s%N) / 1000))
  out=$(ZELLORY_REPORT_FIRST_FRAME=1 /usr/bin/time -f "maxrss_kb %M" "$@" 2>&1)
  first_us=$(printf '%s\n' "$out" | sed -n 's/.*epoch_us \([0-9]*\).*/\1/p')
  rss_kb=$(printf '%s\n' "$out" | sed -n 's/^maxrss_kb \([0-9]*\)/\1/p')
  if [ -z "$first_us" ] || [ -z "$rss_kb" ]; then
    echo "startup.sh: $* gave no first-frame report:" >&2
    printf '%s\n' "$out" >&2
    exit 1
  fi
  echo "$(( (first_us - start_us) / 1000 )) $rss_kb" >> "$file"
}

# One windowed run: appends "cpu_s wall_s" to the file.
play() {  # file command...
  file=$1
  shift
  /usr/bin/time -f "cpu_wall %U %S %e" "$@" 2>&1 >/dev/null | sed -n 's/^cpu_wall \(.*\) \(.*\) \(.*\)/\1 \2 \3/p' |
    awk '{ print $1 + $2, $3 }' >> "$file"
}

i=0
while [ "$i" -lt "$runs" ]; do
  first_frame "$data/game_start" "$bin" --frames 1 --data-dir "$data/run"
  first_frame "$data/floor_start" "$floor" 1
  i=$((i + 1))
done
i=0
while [ "$i" -lt 3 ]; do
  # Each run plays from a new data folder: a folder left by the run before holds a resumed game,
  # and the same game from its start is what makes the runs comparable.
  play "$data/game_play" "$bin" --autoplay 1000 --frames "$play_frames" --seed 1 --data-dir "$data/play$i" --offline
  play "$data/floor_play" "$floor" "$play_frames"
  i=$((i + 1))
done

# Medians of each column, then the table.
median() {  # file column
  sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
cpu_per_wall() {  # file: the median of cpu/wall over the runs
  awk '$2 > 0 { print $1 / $2 }' "$1" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'
}
game_ms=$(median "$data/game_start" 1)
floor_ms=$(median "$data/floor_start" 1)
game_kb=$(median "$data/game_start" 2)
floor_kb=$(median "$data/floor_start" 2)
game_cpu=$(cpu_per_wall "$data/game_play")
floor_cpu=$(cpu_per_wall "$data/floor_play")
echo "Window figures beside the floor (an SDL window, one line of text, software renderer);"
echo "medians of $runs starts and 3 runs of $play_frames autoplayed frames, game and floor in turn:"
echo
echo "| figure | game | floor | ratio | goal |"
echo "|---|---|---|---|---|"
awk -v g="$game_ms" -v f="$floor_ms" 'BEGIN { printf "| exec to first frame | %d ms | %d ms | %.2f | at most 1.15 |\n", g, f, (f > 0 ? g / f : 0) }'
awk -v g="$game_kb" -v f="$floor_kb" 'BEGIN { printf "| peak memory at the first frame | %.1f MiB | %.1f MiB | %.2f | at most 1.3 |\n", g / 1024, f / 1024, (f > 0 ? g / f : 0) }'
awk -v g="$game_cpu" -v f="$floor_cpu" 'BEGIN { printf "| CPU s per wall s, autoplay in the window | %.3f | %.3f | %.1f | game at most 0.05 |\n", g, f, (f > 0 ? g / f : 0) }'
