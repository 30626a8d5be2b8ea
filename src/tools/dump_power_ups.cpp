// The dump's power-up section: what the two power-up buttons show and whether one is in use.
#include <algorithm>
#include <vector>

#include "board/calculation.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "powerups/bomb_drag.h"
#include "shared/game_shared.h"
#include "tools/dump_sections.h"

namespace zellory::tools {

zel::JsonValue DumpPowerUps(const DumpContext& c) {
  zel::JsonValue out = zel::JsonValue::object();
  out["bomb"] = c.engine.prefs().GetInt(keys::Bomb);
  out["rotate"] = c.engine.prefs().GetInt(keys::Rote);
  out["rotateArmed"] = Calculation::RotON;
  const std::vector<BombDrag*> buttons = c.scene ? c.scene->FindObjectsOfType<BombDrag>() : std::vector<BombDrag*>{};
  out["bombDragged"] = std::any_of(buttons.begin(), buttons.end(), [](const BombDrag* b) { return b->Bomb.get() != nullptr; });
  return out;
}

}  // namespace zellory::tools
