// The autoplay's use of the power-ups, now and then as a beginner would: the rotate power-up when
// a turned piece would complete more lines than any piece as it lies, the bomb power-up when no
// piece fits or the board is crowded and no drop clears anything. Each is played through the
// real pointer path: a tap on the rotate button and then on the slot, or a press on the bomb
// button, a drag over the board and a release.
#include <algorithm>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "powerups/bomb_drag.h"
#include "rules/countdown_bombs.h"
#include "shared/game_shared.h"
#include "tools/autoplay.h"
#include "tools/pointer_geometry.h"

namespace zellory::tools {

namespace {

using Type = zel::InputEvent::Type;

// A crowded board: a bomb is worth it when the best drop clears nothing.
constexpr int kCrowded = 40;

int Occupied(const BoardModel& board) {
  int n = 0;
  for (int y = -1; y >= -8; --y)
    for (int x = 1; x <= 8; ++x) n += board.Occupied(x, y) ? 1 : 0;
  return n;
}

}  // namespace

std::optional<zel::Vec2> ChooseBlastCentre(const BoardModel& board, const std::vector<zel::Vec2>& area) {
  std::optional<zel::Vec2> best;
  int most = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = -1; y >= -8; --y) {
      int hits = 0;
      for (const zel::Vec2& a : area) hits += board.Occupied(x + static_cast<int>(a.x), y + static_cast<int>(a.y)) ? 1 : 0;
      if (hits > most) {
        most = hits;
        best = zel::Vec2{static_cast<float>(x), static_cast<float>(y)};
      }
    }
  return best;
}

bool Autoplay::UsePowerUp(const BoardModel& board, const std::vector<OfferedPiece>& pieces) {
  zel::Scene* scene = engine_.scene();
  GameManager* gm = GameManager::Instance.get();
  if (!scene || !gm || Calculation::RotON) return false;
  const int best = move_ ? move_->lines : -1;

  // The stock is asked first: it is cheap, and the search by name is not.
  zel::GameObject* rotateButton = engine_.prefs().GetInt(keys::Rote) > 0 ? scene->Find("RotateButton") : nullptr;
  if (rotateButton) {
    for (const OfferedPiece& p : pieces) {
      BlockDrag* slot = Slot(p.slot - 1);
      const zel::GameObject* first = slot && !slot->currentBlock.empty() ? slot->currentBlock[0].get() : nullptr;
      const PiecePath* path = first ? first->GetComponent<PiecePath>() : nullptr;
      const std::vector<zel::ObjRef>* list = path ? gm->LayoutList(path->BlockType, (slot->rot + 1) % 4) : nullptr;
      if (!list || list->size() != p.layout.size() || !p.required.empty()) continue;
      OfferedPiece turned = p;
      turned.layout.clear();
      for (const zel::ObjRef& e : *list) turned.layout.push_back(e ? Snap(e->transform().localPosition) : zel::Vec2{99, 99});
      const std::optional<Move> m = ChooseMove(board, {turned});
      if (!m || m->lines <= best) continue;
      const zel::Vec2 button = WindowPointOfWorld(engine_, rotateButton->transform().position());
      const zel::Vec2 at = WindowPointOfWorld(engine_, slot->transform().position());
      plan_.push_back({zel::InputEvent{Type::PointerDown, button}, zel::InputEvent{Type::PointerUp, button}});
      plan_.push_back({zel::InputEvent{Type::PointerDown, at}, zel::InputEvent{Type::PointerUp, at}});
      ++current_.powerUps;
      return true;
    }
  }

  if (engine_.prefs().GetInt(keys::Bomb) <= 0) return false;
  if (move_ && (move_->lines > 0 || Occupied(board) < kCrowded)) return false;
  zel::GameObject* bombButton = scene->Find("BombButton");
  const BombDrag* drag = bombButton ? bombButton->GetComponent<BombDrag>() : nullptr;
  if (!drag || !drag->Boom_Prefab) return false;
  std::vector<zel::Vec2> area;
  for (const auto& child : drag->Boom_Prefab->children()) area.push_back(Snap(child->transform().localPosition));
  const std::optional<zel::Vec2> centre = ChooseBlastCentre(board, area);
  if (!centre) return false;
  const zel::Vec3 from = bombButton->transform().position(), to = BoardToWorld(centre->x, centre->y);
  plan_.push_back({zel::InputEvent{Type::PointerDown, WindowPointOfWorld(engine_, from)}});
  const int steps = std::max(1, options_.dragSteps);
  for (int i = 1; i <= steps; ++i)
    plan_.push_back({zel::InputEvent{Type::PointerMove,
                                     WindowPointOfWorld(engine_, from + (to - from) * (static_cast<float>(i) / steps))}});
  plan_.push_back({zel::InputEvent{Type::PointerUp, WindowPointOfWorld(engine_, to)}});
  ++current_.powerUps;
  return true;
}

void Autoplay::StartWithBombs() {
  zel::Prefs& prefs = engine_.prefs();
  const std::pair<const char*, int> atLeast[] = {{keys::Heart, 1}, {keys::Bomb, 2}, {keys::Rote, 2}};
  for (const auto& [key, n] : atLeast)
    if (prefs.GetInt(key) < n) prefs.SetInt(key, n);
  PlaceCountdownBombs(options_.bombs);
}

}  // namespace zellory::tools
