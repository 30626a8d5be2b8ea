#include "shell/object_block.h"

#include "board/calculation.h"
#include "engine/object.h"

namespace zellory {

void ObjectBlock::Start() { Calculation::Reserve(transform().localPosition.xy(), gameObject()); }

}  // namespace zellory
