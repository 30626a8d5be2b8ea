#include "rules/countdown_bombs.h"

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
  o->SetActive(true);
  if (!bomb) return nullptr;
  bomb->Moves = startCount;
  // At once rather than before its first frame, so a fit check that follows sees it.
  bomb->TakePlace();
  return bomb;
}

std::vector<Bomb*> PlaceCountdownBombs(const std::vector<int>& startCounts) {
  // Free positions first, so a bomb takes no level cell (nor the star on it) while there is room;
  // on a full board it takes the place of a cell. Drawn without repeats: two bombs never share one.
  std::vector<zel::Vec2> free, taken;
  for (int y = -1; y >= -8; --y)
    for (int x = 1; x <= 8; ++x) {
      const zel::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
      (Calculation::IsReserved(p) ? taken : free).push_back(p);
    }
  std::vector<Bomb*> out;
  for (int count : startCounts) {
    std::vector<zel::Vec2>& from = free.empty() ? taken : free;
    if (from.empty()) break;
    const size_t i = static_cast<size_t>(zel::Random::Range(0, static_cast<int>(from.size())));
    const zel::Vec2 at = from[i];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    if (Bomb* b = PlaceCountdownBomb(static_cast<int>(at.x), static_cast<int>(at.y), count)) out.push_back(b);
  }
  return out;
}

}  // namespace zellory
