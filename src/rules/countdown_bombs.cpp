#include "rules/countdown_bombs.h"

#include <algorithm>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "rules/bomb.h"

namespace zellory {

Bomb* PlaceCountdownBomb(int x, int y, int startCount) {
  GameManager* gm = GameManager::Instance.get();
  zel::GameObject* tmpl = gm ? gm->CountdownBomb.get() : nullptr;
  zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  if (!tmpl || !board) return nullptr;
  zel::GameObject* o = zel::Instantiate(tmpl, board);
  o->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(y)};
  Bomb* bomb = o->GetComponent<Bomb>();
  if (bomb) bomb->Moves = startCount;
  o->SetActive(true);
  return bomb;
}

std::vector<Bomb*> PlaceCountdownBombs(const std::vector<int>& startCounts) {
  // The 64 positions, drawn without repeats so that two bombs never share one.
  std::vector<zel::Vec2> free;
  for (int y = -1; y >= -8; --y)
    for (int x = 1; x <= 8; ++x) free.push_back({static_cast<float>(x), static_cast<float>(y)});
  std::vector<Bomb*> out;
  for (int count : startCounts) {
    if (free.empty()) break;
    const size_t i = static_cast<size_t>(zel::Random::Range(0, static_cast<int>(free.size())));
    const zel::Vec2 at = free[i];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
    if (Bomb* b = PlaceCountdownBomb(static_cast<int>(at.x), static_cast<int>(at.y), count)) out.push_back(b);
  }
  return out;
}

}  // namespace zellory
