/*
 * Sets the block's width once, at Start, from the size of the stored best score.
 */
#include "scores/highscore_block.h"

#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "shared/game_shared.h"

namespace zellory {

int HIghscoreBlock::WidthIndex(int best) {
  int index = 0;
  // A best of 250 reaches 10 and 100 but not 1000, which gives 2.
  for (long long limit = 10; index < 4 && best >= limit; limit *= 10) ++index;
  return index;
}

void HIghscoreBlock::Start() {
  if (size.empty()) return;
  auto* rect = gameObject()->GetComponent<zel::UIRect>();
  if (!rect) return;
  int index = WidthIndex(zel::PlayerPrefs::GetInt(keys::Highscore));
  // A list with fewer widths falls back to its last one.
  if (index >= static_cast<int>(size.size())) index = static_cast<int>(size.size()) - 1;
  rect->size.x = size[static_cast<size_t>(index)];
}

}  // namespace zellory
