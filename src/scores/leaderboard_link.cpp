// Weak registration of the online leaderboard for the local score panels.
#include "scores/leaderboard_link.h"

#include "engine/object.h"

namespace zellory {

// The local static is built on first use, so registering does not depend on the order in which
// globals are initialised.
zel::Handle<zel::Behaviour>& LeaderboardLink::Slot() {
  static zel::Handle<zel::Behaviour> slot;
  return slot;
}

void LeaderboardLink::Register(zel::Behaviour* behaviour) {
  // Null, or a behaviour without the interface, clears the slot.
  Slot() = dynamic_cast<LeaderboardLink*>(behaviour) ? zel::Handle<zel::Behaviour>(behaviour) : nullptr;
}

LeaderboardLink* LeaderboardLink::Registered() {
  zel::Behaviour* b = Slot().get();
  return b ? dynamic_cast<LeaderboardLink*>(b) : nullptr;
}

LeaderboardLink* LeaderboardLink::On(const zel::GameObject* object) {
  if (!object) return nullptr;
  // The cast goes sideways between two unrelated bases; the first match wins.
  for (zel::Behaviour* b : object->GetComponents<zel::Behaviour>())
    if (auto* link = dynamic_cast<LeaderboardLink*>(b)) return link;
  return nullptr;
}

}  // namespace zellory
