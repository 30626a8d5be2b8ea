// PiecePath: names the shape type of a piece. Every cell of a template may carry it; the first cell's
// is the one read, and the invisible copies and fit-test markers keep it.
#pragma once

#include "board/block_type.h"
#include "engine/behaviour.h"

namespace zellory {

class PiecePath : public zel::Behaviour {
  ZEL_COMPONENT(PiecePath)
 public:
  zellory::BlockType BlockType = zellory::BlockType::Block_1;
};

}  // namespace zellory
