/*
 * Update counts currentDelay down and, whenever it runs out, either shows the effect at currentEa
 * or, past the last one, ends the sequence. Reset puts the state back to the beginning, from Start
 * and on the key.
 */
#include "levels/star_fx_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"

namespace zellory {

zel::Handle<starFxController> starFxController::myStarFxController;

void starFxController::Awake() { myStarFxController = this; }

void starFxController::Start() { Reset(); }

void starFxController::Reset() {
  for (size_t k = 0; k < starFX.size() && k < 3; ++k)
    if (starFX[k]) starFX[k]->SetActive(false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}

void starFxController::Update() {
  if (!isEnd) {
    currentDelay -= zel::Time::deltaTime();
    // The delay starts afresh after each effect, so a long frame shows one effect, not several at
    // once.
    if (currentDelay <= 0) {
      // More than it holds cannot be shown.
      const int32_t count = std::min<int32_t>(ea, static_cast<int32_t>(starFX.size()));
      if (currentEa >= count) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
      } else {
        currentDelay = delay;
        if (starFX[static_cast<size_t>(currentEa)]) starFX[static_cast<size_t>(currentEa)]->SetActive(true);
        ++currentEa;
      }
    }
  }
  if (zel::Input::GetKeyDown(zel::Key::Down)) Reset();
}

}  // namespace zellory
