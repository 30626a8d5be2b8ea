// What follows a drop, 0.2 s later: the marked cells burst and leave the board, large clears earn
// praise, bombs count down, and the slots are refilled or checked again.
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "rules/bomb.h"
#include "shared/level_hooks.h"
#include "shared/object_stroller.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {

// Praise for a large clear: cells cleared, bonus, sound and effect.
struct Praise {
  // Both ends are inclusive and the ranges do not overlap, so a clear earns at most one praise: 18
  // cells give Cool and 20 points, while 8 or 33 give none.
  int least, most;
  int32_t bonus;
  Sound sound;
  zel::ObjRef GameManager::*effect;
};
const Praise kPraise[] = {
    {9, 16, 10, Sound::Good, &GameManager::Good_VFX},
    {17, 24, 20, Sound::Cool, &GameManager::Cool_VFX},
    {25, 32, 30, Sound::Excellent, &GameManager::Excellent_VFX},
};

void Restart(zel::GameObject* effect) {
  if (!effect) return;
  // Switching off first makes an effect still active from an earlier clear start again.
  effect->SetActive(false);
  effect->transform().SetPosition({Calculation::PutPos.x, Calculation::PutPos.y, 0});
  effect->SetActive(true);
}

}  // namespace

void BlockDrag::BlockDestroy() {
  GameManager* gm = GameManager::Instance.get();
  ObjectStroller* registry = ObjectStroller::Instance.get();
  for (const zel::ObjRef& marked : DestroyableObj) {
    zel::GameObject* cell = marked.get();
    if (!cell) continue;
    const int i = Calculation::IndexOfReservedBlock(cell);
    // A cell that no longer holds a place on the board is passed over, so it is not released or
    // burst a second time.
    if (i < 0) continue;
    // Copied before ReleaseAt, after which index i need not stand for this cell.
    const zel::Vec2 at = Calculation::isReserved[i];
    if (zel::GameObject* tmpl = registry ? registry->Blast.get() : nullptr) {
      zel::GameObject* burst = zel::Instantiate(tmpl, gm ? gm->BlockParent.get() : nullptr);
      burst->transform().localPosition = {at.x, at.y, -1};
      zel::Destroy(burst, kBurstLifetime);
    }
    Calculation::ReleaseAt(i);
    // Runs before Destroy, so the hook still gets a live object, though its place is already free.
    if (level_hooks::cellCleared) level_hooks::cellCleared(cell);
    zel::Destroy(cell);
  }
  // Counts every drop, including those that clear nothing.
  ++Calculation::Moves;
  const int n = static_cast<int>(DestroyableObj.size());
  if (n > 0) {
    if (gm) {
      for (const Praise& p : kPraise) {
        if (n < p.least || n > p.most) continue;
        Calculation::score += p.bonus;
        PlaySound(p.sound);
        Restart((gm->*p.effect).get());
      }
    }
    if (zel::PlayerPrefs::GetInt(keys::VibrateMute) == 0) zel::Handheld::Vibrate();
    currentBlock.clear();
    Calculation::TotalDestroyedBlock += n;
    if (Calculation::IsTutorialLevel() && level_hooks::tutorialLinesCleared) level_hooks::tutorialLinesCleared(gameObject());
  }
  if (gm) {
    // Walks a copy because bombs add and remove themselves in BombList; the handle check skips any
    // that are gone.
    const std::vector<zel::Handle<Bomb>> bombs = gm->BombList;
    for (const auto& b : bombs)
      if (Bomb* bomb = b.get()) bomb->MoveCount();
  }
  // The third drop refills the slots; other drops only recheck the held pieces. This comes last so
  // that the check sees the room the clear has made.
  if (Calculation::Moves == 3)
    RefillAllSlots();
  else
    CheckHeldSlots();
}

}  // namespace zellory
