#include "shell/object_block.h"

#include "board/calculation.h"
#include "engine/object.h"

namespace zellory {

void ObjectBlock::Start() {
  const zel::Vec2 at = transform().localPosition.xy();
  // A second entry for one position would leave a ghost behind when a clear takes the first: a
  // cell whose place is taken stays hidden and unregistered, as a level cell does.
  if (Calculation::IsReserved(at)) {
    gameObject()->SetActive(false);
    return;
  }
  Calculation::Reserve(at, gameObject());
}

}  // namespace zellory
