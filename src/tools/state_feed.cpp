#include "tools/state_feed.h"

#include "engine/engine.h"

namespace zellory::tools {

namespace {
void Append(std::vector<std::string>& to, std::vector<std::string>&& from) {
  for (auto& s : from) to.push_back(std::move(s));
  if (to.size() > StateFeed::kMaxLines) to.erase(to.begin(), to.begin() + static_cast<long>(to.size() - StateFeed::kMaxLines));
}
}  // namespace

void StateFeed::Collect(zel::Engine& engine) {
  Append(log_, engine.log().Take());
  Append(sounds_, engine.TakeSounds());
}

void StateFeed::Reset(zel::Engine& engine) {
  Collect(engine);
  log_.clear();
  sounds_.clear();
  vibrationBase_ = engine.vibrations();
}

int StateFeed::vibrations(const zel::Engine& engine) const { return engine.vibrations() - vibrationBase_; }

}  // namespace zellory::tools
