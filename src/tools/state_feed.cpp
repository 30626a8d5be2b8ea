/*
 * Moves the engine's log lines and sounds into bounded queues and answers for a period by
 * comparing running totals with marks.
 */
#include "tools/state_feed.h"

#include "engine/engine.h"

namespace zellory::tools {

void StateFeed::Lines::Add(std::vector<std::string>&& more) {
  for (auto& s : more) {
    kept.push_back(std::move(s));
    ++total;
    if (kept.size() > kMaxLines) kept.pop_front();
  }
}

std::vector<std::string> StateFeed::Lines::Since(bool sinceStart) const {
  const uint64_t first = total - kept.size();  // count of the oldest line still kept
  // With 5200 lines taken and 5000 kept, first is 200. A mark of 150 is raised to 200; a mark of
  // 5100 skips 4900 and returns the last 100.
  const uint64_t from = sinceStart || mark < first ? first : mark;
  return std::vector<std::string>(kept.begin() + static_cast<long>(from - first), kept.end());
}

void StateFeed::Collect(zel::Engine& engine) {
  log_.Add(engine.log().Take());
  sounds_.Add(engine.TakeSounds());
  offers_.Observe(engine.scene());
}

void StateFeed::Reset(zel::Engine& engine) {
  // Collecting first puts lines still held by the engine into the period that ends here.
  Collect(engine);
  log_.mark = log_.total;
  sounds_.mark = sounds_.total;
  vibrationMark_ = engine.vibrations();
}

void StateFeed::Restart(zel::Engine& engine) {
  // Empties the engine's backlog so that it cannot show up in the new run.
  Collect(engine);
  log_ = Lines{};
  sounds_ = Lines{};
  vibrationMark_ = vibrationStart_ = engine.vibrations();
}

std::vector<std::string> StateFeed::log(bool sinceStart) const { return log_.Since(sinceStart); }
std::vector<std::string> StateFeed::sounds(bool sinceStart) const { return sounds_.Since(sinceStart); }

int StateFeed::vibrations(const zel::Engine& engine, bool sinceStart) const {
  return engine.vibrations() - (sinceStart ? vibrationStart_ : vibrationMark_);
}

}  // namespace zellory::tools
