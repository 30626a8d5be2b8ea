/*
 * Hides the lone child of each occupied cell, resets the cells' sorting order to 0 and schedules
 * the game manager's OnGameOver, unless that call is already waiting.
 */
#include "rules/closing_step.h"

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace zellory {

void RunClosingStep() {
  for (const zel::ObjRef& ref : Calculation::isReservedBlock) {
    zel::GameObject* cell = ref.get();
    if (!cell) continue;
    if (cell->transform().childCount() == 1) cell->transform().GetChild(0)->gameObject()->SetActive(false);
    if (auto* sr = cell->GetComponent<zel::SpriteRenderer>()) sr->sortingOrder = 0;
  }
  GameManager* gm = GameManager::Instance.get();
  // A waiting call keeps its own time, so a repeated run neither doubles nor postpones it.
  if (gm && !gm->IsInvoking("OnGameOver")) gm->Invoke("OnGameOver", kClosingStepDelay);
}

}  // namespace zellory
