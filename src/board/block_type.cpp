/*
 * Converts shape types to text names and back through one table, so both directions agree as long
 * as the table matches the enum.
 */
#include "board/block_type.h"

namespace zellory {

namespace {
// Entry i names enum value i: Block_5l stands at 14, its enum value.
const char* const kNames[] = {"Block_1",  "Block_2v", "Block_2h",  "Block_3r",  "Block_3l",
                              "Block_4sq", "Block_4r", "Block_4l",  "Block_3v",  "Block_3h",
                              "Block_4t", "Block_4l1", "Block_9sq", "Block_4hl", "Block_5l"};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);
}  // namespace

const char* BlockTypeName(BlockType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kCount ? kNames[i] : "?";
}

// *out is written only on a match.
bool BlockTypeFromName(const std::string& name, BlockType* out) {
  for (int i = 0; i < kCount; ++i) {
    if (name == kNames[i]) {
      *out = static_cast<BlockType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace zellory
