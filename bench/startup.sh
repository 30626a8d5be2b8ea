#!/bin/sh
# Whole-process start-up benchmark: runs `zellory --frames 1` in a window on a virtual display
# several times and reports the time from exec to the first presented frame and the peak
# resident memory. The program prints the moment of its first frame when
# ZELLORY_REPORT_FIRST_FRAME=1; the clock starts here, just before the program is started.
#
#   bench/startup.sh [BINARY] [RUNS]     (default build/release/bin/zellory, 10 runs)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bin/zellory}
runs=${2:-10}
if [ ! -x "$bin" ]; then
  echo "startup.sh: $bin is missing; build it first (./zellory build)" >&2
  exit 1
fi
if [ -z "${ZELLORY_BENCH_DISPLAY_STARTED:-}" ]; then
  ZELLORY_BENCH_DISPLAY_STARTED=1 exec "$root/tests/e2e/run_window.sh" "$0" "$bin" "$runs"
fi

data=$(mktemp -d "${TMPDIR:-/tmp}/zellory-bench-XXXXXX")
results=$data/results
trap 'rm -rf "$data"' EXIT
"$bin" --frames 1 --data-dir "$data/warm" >/dev/null 2>&1 || true  # page cache warm, like a second launch

i=0
while [ "$i" -lt "$runs" ]; do
  start_us=$(($(date +%s%N) / 1000))
  out=$(ZELLORY_REPORT_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy /usr/bin/time -f "maxrss_kb %M" \
        "$bin" --frames 1 --data-dir "$data/run" 2>&1)
  first_us=$(printf '%s\n' "$out" | sed -n 's/.*epoch_us \([0-9]*\).*/\1/p')
  since_main=$(printf '%s\n' "$out" | sed -n 's/^first frame after \([0-9]*\) ms.*/\1/p')
  rss_kb=$(printf '%s\n' "$out" | sed -n 's/^maxrss_kb \([0-9]*\)/\1/p')
  if [ -z "$first_us" ] || [ -z "$rss_kb" ]; then
    echo "startup.sh: run $i gave no first-frame report:" >&2
    printf '%s\n' "$out" >&2
    exit 1
  fi
  echo "$(( (first_us - start_us) / 1000 )) $since_main $rss_kb" >> "$results"
  i=$((i + 1))
done

awk -v runs="$runs" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return a[int((n + 1) / 2)]
  }
  { e[NR] = $1; m[NR] = $2; if ($3 > peak) peak = $3; if (NR == 1 || $1 < lo) lo = $1; if ($1 > hi) hi = $1 }
  END {
    printf "zellory --frames 1, %d runs in a window on a virtual display\n", runs
    printf "  first frame after exec: median %d ms (min %d, max %d)\n", median(e, NR), lo, hi
    printf "  first frame after main: median %d ms\n", median(m, NR)
    printf "  peak resident memory:   %.1f MiB (largest of the runs)\n", peak / 1024
  }' "$results"
