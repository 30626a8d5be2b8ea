// zellory: the block puzzle in a window, or headless for tests and machines without a display.
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/cli.h"
#include "app/run.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread: the few workers (sprite painters, HTTP, settings, music) allocate
  // little and briefly, and a heap of their own each would keep megabytes they freed.
  mallopt(M_ARENA_MAX, 1);
  // Pictures (a few hundred KiB to a few MiB each, painted, scaled, uploaded, let go) are mapped
  // on their own and given back when freed; by default the threshold rises past them after the
  // first is freed, and the later ones stay in the heap's pages after they go.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  const zellory::ParseOutcome parsed = zellory::ParseCommandLine(argc, argv);
  if (!parsed.run) {
    std::cout << parsed.out;
    if (!parsed.error.empty()) std::cerr << parsed.error << std::endl;
    return parsed.exitCode;
  }
  return zellory::RunProgram(parsed.command, std::cout, std::cerr);
}
