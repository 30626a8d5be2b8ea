#!/bin/sh
# Clean release build time beside its goal. Configures the release preset in a fresh temporary
# folder with no compiler launcher (ccache must not serve it), builds it with one job per core,
# and prints the wall time, the CPU time of all jobs (user + sys), the load average when it
# started (the machine may be shared), and the longest jobs and the serial tail from .ninja_log.
#
#   bench/build_time.sh [JOBS]   (default: the number of cores)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
goal_s=12

dir=$(mktemp -d "${TMPDIR:-/tmp}/zellory-build-time-XXXXXX")
trap 'rm -rf "$dir"' EXIT
env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
  cmake -S "$root" --preset release -B "$dir" -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null
load=$(cut -d ' ' -f 1 /proc/loadavg 2>/dev/null || echo "?")
/usr/bin/time -o "$dir/time" -f "%e %U %S" ninja -C "$dir" -j "$jobs" >"$dir/build.log" 2>&1 || {
  cat "$dir/build.log" >&2
  exit 1
}
read -r wall user sys <"$dir/time"

echo "Clean release build ($(grep -c '' "$dir/.ninja_log") log lines, -j $jobs, $(nproc 2>/dev/null || echo '?') cores, load average $load at the start):"
echo
echo "| figure | value | goal | ratio |"
echo "|---|---|---|---|"
awk -v w="$wall" -v g="$goal_s" 'BEGIN { printf "| clean release build, wall | %.1f s | at most %d s | %.2f |\n", w, g, w / g }'
awk -v u="$user" -v s="$sys" -v j="$jobs" 'BEGIN { printf "| CPU of all jobs (user + sys) | %.0f s | | (%.1f s spread over %d cores) |\n", u + s, (u + s) / j, j }'
echo
# .ninja_log: start and end in ms since the build began, then the output. The tail is what runs
# after the last unit is compiled (archives, links, man pages), one step after another.
awk 'NR > 1 { print $2 - $1, $4 }' "$dir/.ninja_log" | sort -rn | head -n 5 |
  awk '{ printf "  longest job: %5.1f s  %s\n", $1 / 1000, $2 }'
awk 'NR > 1 { if ($4 ~ /\.o$/) { if ($2 > lastCompile) lastCompile = $2 } if ($2 > end) end = $2 }
     END { printf "  after the last unit compiled: %.1f s of archives, links and man pages\n", (end - lastCompile) / 1000 }' "$dir/.ninja_log"
