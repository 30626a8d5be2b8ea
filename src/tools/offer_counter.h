// OfferCounter: how often each catalogue template was offered in a slot since the run started,
// seen from outside the game: after every frame it notes each slot whose piece is a new one.
// Over thousands of fills this measures how rare a template is, or that one never comes.
#pragma once

#include <array>
#include <map>

#include "engine/handle.h"

namespace zel {
class Scene;
}

namespace zellory {
class BlockDrag;
}

namespace zellory::tools {

class OfferCounter {
 public:
  void Observe(zel::Scene* scene);
  // Offers by catalogue index; an index never offered is absent.
  const std::map<int, int>& byTemplate() const { return counts_; }
  int total() const { return total_; }

 private:
  // The slots as last found. Finding them walks the whole scene, and this runs after every
  // frame; the slots live as long as their scene, so they are looked for again only when one
  // of them is gone.
  std::array<BlockDrag*, 3> Slots(zel::Scene* scene);

  std::array<zel::Handle<BlockDrag>, 3> slots_;
  std::array<zel::ObjRef, 3> seen_;  // the first cell of each slot's piece when last looked at
  std::map<int, int> counts_;
  int total_ = 0;
};

}  // namespace zellory::tools
