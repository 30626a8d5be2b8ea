/*
 * Acts once, in Start; the height it logs is relative to the parent.
 */
#include "shell/test.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"

namespace zellory {

void test::Start() {
  if (gameObject()->name != "Y") return;
  transform().Translate({0, 1, 0});
  zel::Debug::Log(std::to_string(transform().localPosition.y));
}

}  // namespace zellory
