// Looking up a behaviour's operations by name.
#include "engine/operations.h"

namespace zel {

const Operation* FindOperation(const OperationTable& table, std::string_view name) {
  for (const Operation& op : table)
    if (op.name == name) return &op;
  return nullptr;
}

}  // namespace zel
