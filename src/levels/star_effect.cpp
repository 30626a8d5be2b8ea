/*
 * Marks cells with stars and flies collected stars to the counter. A cell's star is a decoration
 * child, recognised by its name and its place as first child. LaunchStarFrom looks for that mark
 * and creates a separate object at the cell's position; the StarEffect coroutine then moves such
 * an object step by step and, on arrival, adds a diamond, calls GameManager's Fill and destroys
 * it. WorldPlaceOf gives the flight a target in world units even when the counter lies on a
 * canvas.
 */
#include "levels/star_effect.h"

#include <algorithm>
#include <cmath>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "levels/level_creater.h"
#include "shared/game_shared.h"
#include "shared/object_stroller.h"

namespace zellory {

namespace {

constexpr float kStepSeconds = 1.0f / 120.0f;
constexpr float kFlightScale = 0.2f;

}  // namespace

// A null object gives the origin. An interface element without a canvas above it, or without a
// main camera, gives its position unconverted.
zel::Vec3 WorldPlaceOf(const zel::GameObject* o) {
  if (!o) return {};
  const zel::Vec3 p = o->transform().position();
  if (!o->GetComponent<zel::UIRect>()) return p;
  const zel::Canvas* canvas = nullptr;
  for (const zel::GameObject* a = o; a && !canvas; a = a->parent()) canvas = a->GetComponent<zel::Canvas>();
  zel::Camera* cam = zel::Camera::main();
  if (!canvas || !cam) return p;
  // The engine fits the canvas's reference frame into the screen, centred.
  const float w = static_cast<float>(zel::Screen::width()), h = static_cast<float>(zel::Screen::height());
  // The smaller ratio keeps the whole frame visible. A 720 by 1280 reference on a 1080 by 1280
  // screen gives min(1.5, 1) = 1, so an element at x 100 is seen at pixel 540 + 100 = 640.
  const float scale = std::min(w / canvas->referenceSize.x, h / canvas->referenceSize.y);
  zel::Vec3 world = cam->ScreenToWorldPoint({w / 2 + p.x * scale, h / 2 + p.y * scale, 0});
  world.z = 0;
  return world;
}

void StarEffect::Start() { StartCoroutine(MoveStarEffect()); }

zel::Routine StarEffect::MoveStarEffect() {
  // Counted when the flight begins, so a star still in the air is already included.
  ++Calculation::NumOfStarReached;
  transform().localScale = {kFlightScale, kFlightScale, kFlightScale};
  const ObjectStroller* registry = ObjectStroller::Instance.get();
  const zel::ObjRef target = registry ? registry->Star : zel::ObjRef();
  for (;;) {
    // Worked out again at each step, so the star follows a counter that moves; a null target sends
    // it to the origin.
    const zel::Vec3 to = WorldPlaceOf(target.get());
    zel::Vec3 at = transform().position();
    const float dx = to.x - at.x, dy = to.y - at.y;
    const float d2 = dx * dx + dy * dy;
    // Within 0.00001 units counts as arrived, which leaves room for rounding after the landing
    // step below.
    if (d2 < 1e-10f) {
      zel::PlayerPrefs::SetInt(keys::Diamond, zel::PlayerPrefs::GetInt(keys::Diamond) + 1);
      PlaySound(Sound::StarEffect);
      if (GameManager* gm = GameManager::Instance.get()) gm->Fill();
      // Gone at the end of the frame; hiding it here would end this routine while it runs.
      zel::Destroy(gameObject());
      co_return;
    }
    transform().Rotate(1);
    const GameManager* gm = GameManager::Instance.get();
    const float step = gm ? gm->StartEffectDistPerCall : 0.2f;
    const float d = std::sqrt(d2);
    // A last step longer than the remaining way lands on the target instead of overshooting and
    // swinging around it. Otherwise the offset is scaled to the step: for dx 3, dy 4 and a step of
    // 0.2, d is 5 and the star moves by 0.12 and 0.16.
    if (d <= step) {
      at.x = to.x;
      at.y = to.y;
    } else {
      at.x += dx / d * step;
      at.y += dy / d * step;
    }
    transform().SetPosition(at);
    co_await zel::WaitForSeconds{kStepSeconds};
  }
}

void StarOnCell::Update() {
  const zel::GameObject* cell = gameObject()->parent();
  auto* own = gameObject()->GetComponent<zel::SpriteRenderer>();
  const auto* under = cell ? cell->GetComponent<zel::SpriteRenderer>() : nullptr;
  if (own && under && own->sortingOrder != under->sortingOrder + 1) own->sortingOrder = under->sortingOrder + 1;
}

bool CarriesStar(const zel::GameObject* cell) {
  return cell && !cell->children().empty() && cell->children().front()->name == kCellStarName;
}

void PutStarOn(zel::GameObject* cell) {
  const LevelCreater* lc = LevelCreater::Instance.get();
  if (!cell || !lc || !lc->StarDecoration || CarriesStar(cell)) return;
  zel::GameObject* star = zel::Instantiate(lc->StarDecoration.get(), cell);
  // CarriesStar looks for this name, so without it the cell would not count as having a star.
  star->name = kCellStarName;
  star->transform().localPosition = {0, 0, 0};
  star->SetActive(true);
}

void PutStarOnPiece(zel::GameObject* pieceRoot) {
  LevelCreater* lc = LevelCreater::Instance.get();
  if (!lc || !pieceRoot || pieceRoot->children().empty()) return;
  // For a piece of four cells a starsPut of 6 picks child 2 and becomes 7. The count runs on from
  // piece to piece.
  PutStarOn(pieceRoot->children()[lc->starsPut++ % pieceRoot->children().size()].get());
}

void LaunchStarFrom(const zel::GameObject* cell) {
  const LevelCreater* lc = LevelCreater::Instance.get();
  if (!CarriesStar(cell) || !lc || !lc->StarObject) return;
  zel::GameObject* star = zel::Instantiate(lc->StarObject.get(), cell->transform().position());
  star->SetActive(true);
}

}  // namespace zellory
