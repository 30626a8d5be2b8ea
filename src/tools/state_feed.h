// What happened since the last state dump: the debug log lines, the named sounds played and the
// number of vibrations. The tools take them from the engine every frame, so a dump shows them
// since the previous dump (or since the start) however many frames passed in between.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zel {
class Engine;
}

namespace zellory::tools {

class StateFeed {
 public:
  // Keeps at most this many of the latest log lines and sounds between two dumps, so a long
  // run without a dump cannot grow without bound.
  static constexpr size_t kMaxLines = 5000;

  // Takes what the engine gathered since the previous call.
  void Collect(zel::Engine& engine);
  // Starts a new period (after a dump). The vibration count restarts from the engine's count now.
  void Reset(zel::Engine& engine);

  const std::vector<std::string>& log() const { return log_; }
  const std::vector<std::string>& sounds() const { return sounds_; }
  int vibrations(const zel::Engine& engine) const;

 private:
  std::vector<std::string> log_, sounds_;
  int vibrationBase_ = 0;
};

}  // namespace zellory::tools
