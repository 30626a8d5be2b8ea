// Reads like a scene file: where the small behaviours sit and with which values.
#include "scene/small_effects_scene.h"

#include <string>

#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "falling/field_tap.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"
#include "scene/panel_kit.h"
#include "shell/back_flash.h"
#include "shell/move_anim_effect.h"
#include "shell/player_movement.h"
#include "shell/rataton.h"
#include "shell/rot.h"
#include "shell/test.h"

namespace zellory {

using zel::Color;
using zel::GameObject;

// The label's local position is copied to a child of the start panel, so the spinner lands on the
// label only if the label is a direct child of that panel too.
void BuildReloadSpinner(zel::Scene& scene, GameObject* startPanel, GameObject* loadingLabel) {
  GameObject* holder = kit::Node(scene, startPanel, "ReloadSpinner", loadingLabel->transform().localPosition.xy(), {100, 100});
  GameObject* spinner = kit::Picture(scene, holder, "Spinner", art::Icon("turn"), {0, 0}, 90, Color::rgb(kit::colour::kGold));
  // Rot's Button field receives the loading label here, not a button.
  spinner->AddComponent<Rot>()->Button = loadingLabel;
}

// Taps go from the collider to FieldTap and on to the marker's PlayerMovement. The marker is a
// child of the field, but the touch object has no parent, so fieldCentre has to be in world
// coordinates.
void BuildAimMarker(zel::Scene& scene, GameObject* fieldParent, zel::Vec3 fieldCentre, zel::Vec2 fieldSize) {
  GameObject* marker = WorldSprite(scene, fieldParent, "AimMarker", art::Preview(), {5, -14, 0}, {1, 1},
                                   layout::kGridOrder + 1, Color{1, 1, 1, 0.28f});
  auto* place = marker->AddComponent<PlayerMovement>();
  auto* body = marker->AddComponent<zel::Rigidbody2D>();
  body->isKinematic = true;  // placed by taps, never pushed
  body->gravityScale = 0;
  GameObject* touch = scene.CreateObject("FieldTouch");
  touch->transform().localPosition = fieldCentre;
  touch->AddComponent<zel::BoxCollider>()->size = fieldSize;
  touch->AddComponent<FieldTap>()->marker = place;
}

void BuildDriftingSparkles(zel::Scene& scene) {
  struct Drift {
    zel::Vec3 at;
    bool left;
    float speed, size;
  };
  // The smaller a sparkle, the slower it drifts: size 0.5 at 0.12, 0.4 at 0.09 and 0.3 at 0.06.
  const Drift drifts[] = {{{-3.5f, 6.9f, 0}, false, 0.12f, 0.5f}, {{3.8f, -6.2f, 0}, true, 0.09f, 0.4f},
                          {{0.6f, 7.4f, 0}, true, 0.06f, 0.3f}};
  int i = 0;
  for (const Drift& d : drifts) {
    GameObject* s = WorldSprite(scene, nullptr, "Sparkle" + std::to_string(++i), art::Spark(), d.at, {d.size, d.size},
                                layout::kBackgroundOrder + 1, Color{1, 1, 1, 0.35f});
    auto* drift = s->AddComponent<moveAnimEffect>();
    drift->left = d.left;
    drift->speed = d.speed;
  }
  // The star over the title stands one unit low in the scene and is nudged up before its first frame.
  GameObject* y = WorldSprite(scene, nullptr, "Y", art::Star(), {3.9f, 5.9f, 0}, {0.45f, 0.45f},
                              layout::kBackgroundOrder + 2, Color{1, 1, 1, 0.6f});
  // Because of the nudge, the y given above is one less than where the star shows: 5.9 for 6.9.
  y->AddComponent<test>();
  y->AddComponent<rataton>()->Angle = 20;
}

// Call this before adding the card's other contents, since children made later are drawn over the
// glow.
BackFlash* BuildBestGlow(zel::Scene& scene, GameObject* card) {
  GameObject* glow = kit::Picture(scene, card, "BestGlow", art::Glow(), {0, 0}, 260, Color::rgb(kit::colour::kGold, 0.35f));
  glow->AddComponent<rataton>()->Angle = -45;
  return glow->AddComponent<BackFlash>();
}

}  // namespace zellory
