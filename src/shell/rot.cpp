/*
 * A static flag, which outlives scene loads, tells the first spinner from later ones.
 */
#include "shell/rot.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

bool Rot::Is_started = false;

void Rot::Awake() {
  if (Is_started) {
    if (zel::GameObject* b = Button.get()) b->SetActive(false);
    // The method is named by a string, so renaming it means changing this too.
    Invoke("StartTheGame", kShowSeconds);
    return;
  }
  Is_started = true;
  gameObject()->SetActive(false);
}

void Rot::Update() { transform().Rotate(kTurnPerSecond * zel::Time::deltaTime()); }

void Rot::StartTheGame() {
  if (zel::GameObject* p = gameObject()->parent()) p->SetActive(false);
}

}  // namespace zellory
