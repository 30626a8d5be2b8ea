/*
 * Computes the three level-mode sections by reading the game manager, the level creator, the
 * result panel and the occupancy list, without changing them. Each function looks its objects up
 * first and turns a missing one into zero, false or an empty label, so the same members are
 * written whether or not a level is present.
 */
#include "tools/state_dump_levels.h"

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "levels/star_effect.h"
#include "levels/win_panel.h"

namespace zellory::tools {

zel::JsonValue StarsState() {
  const GameManager* gm = GameManager::Instance.get();
  const LevelCreater* lc = LevelCreater::Instance.get();
  const zel::Image* bar = gm ? gm->FillIamge.get() : nullptr;
  int onBoard = 0;
  // The list can contain empty handles, so CarriesStar has to accept a null pointer.
  for (const zel::ObjRef& c : Calculation::isReservedBlock) onBoard += CarriesStar(c.get()) ? 1 : 0;
  zel::JsonValue s = zel::JsonValue::object();
  zel::json_detail::WriteMember(s["fill"], bar ? bar->fillAmount() : 0.0f);
  s["collected"] = gm ? gm->StarsCollected() : 0;
  s["target"] = lc ? lc->AmountOfStar : 0;
  s["onBoard"] = onBoard;
  s["flying"] = static_cast<int>(zel::FindObjectsOfType<StarEffect>().size());
  return s;
}

zel::JsonValue LevelState() {
  const GameManager* gm = GameManager::Instance.get();
  const LevelCreater* lc = LevelCreater::Instance.get();
  const zel::Text* label = gm ? gm->LevelText.get() : nullptr;
  const zel::GameObject* hint = lc ? lc->TutorialImage.get() : nullptr;
  zel::JsonValue l = zel::JsonValue::object();
  l["label"] = label ? label->text : "";
  l["stored"] = LevelChoice::Stored();
  l["chosen"] = LevelChoice::Chosen();
  l["building"] = lc && lc->building();
  l["hint"] = hint && hint->activeInHierarchy();
  // Cells count only while active in the hierarchy: of two boards with five active cells each,
  // hiding one leaves 5.
  int prePlaced = 0;
  if (lc)
    for (const FixedBoard& fixed : lc->FixedBoards)
      for (const zel::ObjRef& c : fixed.cells) prePlaced += c && c->activeInHierarchy() ? 1 : 0;
  l["prePlaced"] = prePlaced;
  return l;
}

zel::JsonValue ResultState() {
  const GameManager* gm = GameManager::Instance.get();
  const zel::GameObject* panel = gm ? gm->ResultPanel.get() : nullptr;
  const WinPanel* win = panel ? panel->GetComponent<WinPanel>() : nullptr;
  // Uses activeSelf, so a star that has been switched on counts even while the panel around it is
  // hidden.
  int revealed = 0;
  if (win)
    for (const zel::ObjRef& s : win->star) revealed += s && s->activeSelf() ? 1 : 0;
  zel::JsonValue r = zel::JsonValue::object();
  r["shown"] = panel && panel->activeInHierarchy();
  r["rating"] = win ? win->AmountOfStar : 0;
  r["stars"] = revealed;
  return r;
}

}  // namespace zellory::tools
