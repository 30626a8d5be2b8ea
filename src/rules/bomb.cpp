#include "rules/bomb.h"

#include <algorithm>
#include <string>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "rules/closing_step.h"
#include "shared/game_shared.h"
#include "shared/level_hooks.h"

namespace zellory {

void Bomb::Awake() { gameObject()->name = "Bomb"; }

void Bomb::Start() {
  if (!placed_) TakePlace();
}

void Bomb::TakePlace() {
  if (placed_) return;
  placed_ = true;
  zel::Vec3& lp = transform().localPosition;
  const zel::Vec2 at = Snap(lp);
  lp = {at.x, at.y, at.y};
  if (Calculation::ClearAt(at)) {
    if (zel::GameObject* puff = BombParticlesAfter3.get()) puff->SetActive(true);
  }
  Calculation::Reserve(at, gameObject());
  if (GameManager* gm = GameManager::Instance.get()) gm->BombList.emplace_back(this);
  ShowCount();
}

void Bomb::OnDestroy() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  auto& list = gm->BombList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const zel::Handle<Bomb>& h) { return !h || h.get() == this; }),
             list.end());
}

bool Bomb::OnBoard() const {
  return !gameObject()->destroyPending() && Calculation::IndexOfReservedBlock(gameObject()) >= 0;
}

void Bomb::MoveCount() {
  // A bomb cleared by this very drop is still listed until the end of the frame; it is off the
  // board already and must not count, let alone explode. The count stops at zero: a bomb that
  // went off (or started at zero) never goes off again.
  if (!OnBoard() || Moves <= 0) return;
  --Moves;
  ShowCount();
  if (Moves == 0) Invoke("GameOver", kExplosionDelay);
}

void Bomb::GameOver() {
  if (!OnBoard()) return;
  exploded_ = true;
  PlaySound(Sound::Bomb);
  if (zel::GameObject* p = BombParticles.get()) p->SetActive(true);
  if (auto* sr = gameObject()->GetComponent<zel::SpriteRenderer>()) sr->sprite = nullptr;
  for (const auto& child : gameObject()->children()) child->SetActive(true);
  if (zel::PlayerPrefs::GetInt(keys::Heart) != 0) {
    Invoke("ShowHeart", kHeartOfferDelay);
    return;
  }
  GameOverSet();
}

void Bomb::ShowHeart() {
  if (level_hooks::bombOffered) level_hooks::bombOffered(gameObject());
  GameManager* gm = GameManager::Instance.get();
  if (zel::GameObject* panel = gm ? gm->HeartPanel.get() : nullptr) panel->SetActive(true);
}

void Bomb::GameOverSet() { RunClosingStep(); }

void Bomb::ShowCount() {
  if (zel::Text* t = BombText.get()) t->text = std::to_string(std::max(Moves, 0));
}

}  // namespace zellory
