// The best-score block: its width follows the number of digits of the stored best score.
#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace zellory {

class HIghscoreBlock : public zel::Behaviour {
  ZEL_COMPONENT(HIghscoreBlock)
 public:
  // Widths for a best score of 1, 2, 3, 4 and 5 digits; a longer best uses the widest entry.
  std::vector<float> size;

  void Start() override;

  // Entry of size for a best score: 0 for 0..9, 1 for 10..99 ... 4 for 10000 and more.
  static int WidthIndex(int best);
};

}  // namespace zellory
