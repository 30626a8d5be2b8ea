// Plays a replay file back headless: the recorded seed, stored settings and screen, then every
// frame with its recorded time step and events, checking the board's invariants as it goes. It
// prints the final state dump and, when the recording holds its own, compares the two: a replay
// that ends differently names the first value that differs.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/app_services.h"

namespace zel {
class Engine;
}

namespace zellory::tools {

struct ReplayOptions {
  zel::AppConfig config;  // settings of the build; reachability comes from the recording
  std::function<void(zel::Engine&)> registerScenes;
};

// Exit codes: 0 played (and ended as recorded), 1 ended differently, 2 unreadable file,
// 3 an invariant broke.
int PlayReplayFile(const std::string& path, const ReplayOptions& options, std::ostream& out, std::ostream& err);

// The first dotted path at which two dumps differ ("score", "board.3"), with both values; empty
// when they are the same.
std::string FirstDifference(const std::string& recordedJson, const std::string& replayedJson);

}  // namespace zellory::tools
