// The scenario runner: plays a script against the real game scene on the headless platform,
// through the game driver and the real pointer path, checking the board's invariants after every
// frame. Exit codes: 0 every expectation held, 1 one failed (line, expectation, actual value),
// 2 the script cannot be read or asks for something that does not exist (line, reason),
// 3 an invariant broke (what broke).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/app_services.h"
#include "tools/script.h"

namespace zellory::tools {

constexpr int kScenarioPassed = 0;
constexpr int kScenarioFailed = 1;
constexpr int kScenarioUnreadable = 2;
constexpr int kInvariantBroken = 3;

struct ScenarioOptions {
  uint64_t seed = 1;        // until the script's own `seed`
  std::string dataDir;      // stored settings folder; empty keeps them in memory
  zel::AppConfig config;    // settings of the build (database address, links, offline)
  // Records the run from its first load into this replay file. Only what comes through the
  // player's input can be replayed, so after the load the script may not change the seed,
  // settings, reachability, board or slots, nor load again.
  std::string recordPath;
};

// Dumps go to out, one JSON line each; failures and broken invariants to err.
int RunScenario(const Script& script, const ScenarioOptions& options, std::ostream& out, std::ostream& err);
int RunScenarioFile(const std::string& path, const ScenarioOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zellory::tools
