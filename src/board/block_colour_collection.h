// BlockColourCollection: the cell colour sprites, and the random colouring of a new piece.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/sprite.h"

namespace zellory {

class BlockColourCollection : public zel::Behaviour {
  ZEL_COMPONENT(BlockColourCollection)
 public:
  static zel::Handle<BlockColourCollection> Instance;
  std::vector<zel::SpriteRef> Block;

  void Awake() override;
  // One colour drawn from the list, shown on every direct child of item.
  zel::GameObject* RandomColour(zel::GameObject* item);
  // One colour drawn from the list, shown on item itself.
  void changeBlock(zel::GameObject* item);
};

}  // namespace zellory
