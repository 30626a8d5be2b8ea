/*
 * Hands over the events queued by Push, each one once and in order, and records links without
 * opening them.
 */
#include "platform/headless/headless_platform.h"

namespace zel {

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& out) {
  for (auto& e : pending_) out.push_back(std::move(e));
  pending_.clear();
}

bool HeadlessPlatform::OpenURL(const std::string& url) {
  links_.push_back(url);
  return true;
}

}  // namespace zel
