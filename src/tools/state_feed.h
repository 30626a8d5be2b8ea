// What happened since the last state dump: the debug log lines, the named sounds played and the
// number of vibrations. The tools take them from the engine every frame, so a dump shows them
// since the previous dump (or since the start) however many frames passed in between. The feed
// also keeps them since the start of the run, for the final dump of a replay, and counts the
// templates offered in the slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tools/offer_counter.h"

namespace zel {
class Engine;
}

namespace zellory::tools {

class StateFeed {
 public:
  // Keeps at most this many of the latest log lines and sounds, so a long run cannot grow
  // without bound; a dump shows the latest of them.
  static constexpr size_t kMaxLines = 5000;

  // Takes what the engine gathered since the previous call.
  void Collect(zel::Engine& engine);
  // Starts a new period for dumps (after a dump).
  void Reset(zel::Engine& engine);
  // Forgets everything: the run starts now (a recording begins).
  void Restart(zel::Engine& engine);

  // Since the last Reset, or since the (re)start.
  std::vector<std::string> log(bool sinceStart = false) const;
  std::vector<std::string> sounds(bool sinceStart = false) const;
  int vibrations(const zel::Engine& engine, bool sinceStart = false) const;
  // The templates offered in the slots since the run started (kept through dumps).
  const OfferCounter& offers() const { return offers_; }

 private:
  struct Lines {
    std::deque<std::string> kept;
    uint64_t total = 0, mark = 0;  // lines ever taken, and the count at the last Reset
    void Add(std::vector<std::string>&& more);
    std::vector<std::string> Since(bool sinceStart) const;
  };
  Lines log_, sounds_;
  int vibrationMark_ = 0, vibrationStart_ = 0;
  OfferCounter offers_;
};

}  // namespace zellory::tools
