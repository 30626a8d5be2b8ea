// DragFixed: lays a picked-up piece out at its slot's anchors, cell i at the anchor named like
// entry i of the layout list of the piece's type and rotation.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class BlockDrag;

class DragFixed : public zel::Behaviour {
  ZEL_COMPONENT(DragFixed)
 public:
  static zel::Handle<DragFixed> dragFixed;

  void Start() override;
  void LayOutPickup(BlockDrag* blockDrag);
  void SetupPos(const std::vector<zel::ObjRef>* BlockPath, BlockDrag* blockDrag);

  const std::vector<zel::ObjRef>& blockPos() const { return BlockPos; }

 private:
  std::vector<zel::ObjRef> BlockPos;
};

}  // namespace zellory
