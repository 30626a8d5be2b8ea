// A slot as a kept game left it when its piece had been dropped: empty until the set is refilled.
#include "board/block_drag.h"

namespace zellory {

void BlockDrag::ShowDropped() {
  BeginFill();
  IsPut = true;
  IsBlockPut = true;
}

}  // namespace zellory
