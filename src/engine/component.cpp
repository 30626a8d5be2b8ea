// Component type numbers: handed out once per type, the first time a component of it is asked
// what it is.
#include "engine/component.h"

#include <atomic>

namespace zel {

int NewComponentType() {
  static std::atomic<int> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace zel
