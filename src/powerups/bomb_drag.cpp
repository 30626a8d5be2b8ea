#include "powerups/bomb_drag.h"

#include <string>
#include <vector>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/app_services.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {

// Snaps a local position to the board: x and y to whole numbers, z to the snapped y.
zel::Vec2 SnapInPlace(zel::Transform& t) {
  const zel::Vec2 at = Snap(t.localPosition);
  t.localPosition = {at.x, at.y, at.y};
  return at;
}

}  // namespace

zel::Vec3 BombDrag::PointerWorld() const {
  zel::Camera* cam = zel::Camera::main();
  zel::Vec3 p = cam ? cam->ScreenToWorldPoint(zel::Input::mousePosition()) : zel::Input::mousePosition();
  p.z = 0;
  return p;
}

void BombDrag::Update() {
  Bombcount = zel::PlayerPrefs::GetInt(keys::Bomb);
  zel::Text* label = text.get();
  const std::string shown = std::to_string(Bombcount);
  if (label && label->text != shown) label->text = shown;
}

void BombDrag::OnMouseDown() {
  if (Bombcount <= 0) return;
  GameManager* gm = GameManager::Instance.get();
  zel::GameObject* tmpl = Boom_Prefab.get();
  if (!gm || !gm->BlockParent || !tmpl) return;
  // A bomb left over from a press whose release never came goes first.
  if (zel::GameObject* old = Bomb.get()) zel::Destroy(old);
  zel::GameObject* bomb = zel::Instantiate(tmpl, gm->BlockParent.get());
  Bomb = bomb;
  mousePosition = PointerWorld();
  bomb->transform().SetPosition(mousePosition);
  bomb->SetActive(true);
}

void BombDrag::OnMouseDrag() {
  if (Bombcount <= 0) return;
  zel::GameObject* bomb = Bomb.get();
  if (!bomb) return;
  const zel::Vec3 now = PointerWorld();
  bomb->transform().SetPosition(bomb->transform().position() + zel::Vec3{now.x - mousePosition.x, now.y - mousePosition.y, 0});
  mousePosition = now;
}

void BombDrag::OnMouseUp() {
  zel::GameObject* bomb = Bomb.get();
  if (!bomb) return;
  Bomb = nullptr;
  if (Bombcount <= 0) {
    // The count was taken away while the bomb was held: it goes without a blast.
    zel::Destroy(bomb);
    return;
  }
  if (Blast(bomb)) {
    if (zel::GameObject* fx = BoomEffect.get()) {
      zel::GameObject* boom = zel::Instantiate(fx, bomb->transform().position());
      boom->SetActive(true);
      zel::Destroy(boom, kEffectLifetime);
    }
    if (zel::AudioSource* s = source.get()) s->Play();
    if (zel::PlayerPrefs::GetInt(keys::VibrateMute) == 0) zel::Handheld::Vibrate();
    zel::PlayerPrefs::SetInt(keys::Bomb, zel::PlayerPrefs::GetInt(keys::Bomb) - 1);
  }
  zel::Destroy(bomb, kBombLinger);
  // A slot greyed for want of room may fit again now.
  BlockDrag::CheckHeldSlots();
}

bool BombDrag::Blast(zel::GameObject* bomb) {
  GameManager* gm = GameManager::Instance.get();
  zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  SnapInPlace(bomb->transform());
  std::vector<zel::GameObject*> area;
  for (const auto& child : bomb->children()) area.push_back(child.get());
  bool hit = false;
  for (zel::GameObject* mark : area) {
    mark->transform().SetParent(board);
    const zel::Vec2 at = SnapInPlace(mark->transform());
    if (IsOnBoard(at) && Calculation::ClearAt(at)) hit = true;
    zel::Destroy(mark);
  }
  return hit;
}

}  // namespace zellory
