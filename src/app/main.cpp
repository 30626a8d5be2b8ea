// zellory: the block puzzle in a window, or headless for tests and machines without a display.
#include <iostream>

#include "app/cli.h"
#include "app/run.h"

int main(int argc, char** argv) {
  const zellory::ParseOutcome parsed = zellory::ParseCommandLine(argc, argv);
  if (!parsed.run) {
    std::cout << parsed.out;
    if (!parsed.error.empty()) std::cerr << parsed.error << std::endl;
    return parsed.exitCode;
  }
  return zellory::RunProgram(parsed.command, std::cout, std::cerr);
}
