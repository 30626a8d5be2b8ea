// Reads like a scene file: the countdown bomb cell. A bomb on a cell-sized tile with its count,
// the blast it shows when it goes off (with the scorch it leaves), and the puff it makes when it
// takes the place of a cell at its start.
#include "engine/sprite.h"
#include "engine/ui.h"
#include "rules/bomb.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"

namespace zellory {

namespace {

constexpr int kBombOrder = -3;  // as a dropped cell
constexpr zel::Color kFlame{1.0f, 0.55f, 0.15f, 1};

zel::GameObject* Sparks(zel::Scene& scene, zel::GameObject* parent, const char* name, float spread, zel::Color tint) {
  zel::GameObject* root = WorldSprite(scene, parent, name, art::Ring(), {0, 0, 0}, {1.4f * spread, 1.4f * spread},
                                      layout::kBurstOrder, tint);
  PlaysOnce(root, art::Burst("burst"));
  const zel::Vec2 sparks[] = {{0.4f, 0.36f}, {-0.42f, 0.3f}, {0.34f, -0.4f}, {-0.36f, -0.36f}, {0, 0.5f}, {0.5f, 0}};
  for (const zel::Vec2& p : sparks) {
    zel::GameObject* spark = WorldSprite(scene, root, "Spark", art::Spark(), {p.x * spread, p.y * spread, 0},
                                         {0.34f, 0.34f}, layout::kBurstOrder + 1, zel::Color::rgb(0xffd27a));
    Fades(spark, 0.45f, 0.1f);
  }
  root->SetActive(false);
  return root;
}

}  // namespace

zel::GameObject* BuildCountdownBombTemplate(zel::Scene& scene, zel::GameObject* holder) {
  zel::GameObject* o = WorldSprite(scene, holder, "Bomb", art::Bomb(), {0, 0, 0}, {0.94f, 0.94f}, kBombOrder);
  auto* bomb = o->AddComponent<Bomb>();
  zel::GameObject* label = scene.CreateObject("BombText", o);
  label->transform().localPosition = {0.04f, -0.1f, 0};
  auto* text = label->AddComponent<zel::Text>();
  text->fontSize = 0.44f;
  text->bold = true;
  text->color = zel::Color::white();
  text->sortingOrder = kBombOrder + 2;
  bomb->BombText = text;
  // Left behind when it goes off (every child shows then).
  zel::GameObject* scorch = WorldSprite(scene, o, "BombScorch", art::Glow(), {0, 0, 0}, {1.1f, 1.1f}, kBombOrder + 1,
                                        zel::Color{0.35f, 0.12f, 0.05f, 0.85f});
  scorch->SetActive(false);
  bomb->BombParticles = Sparks(scene, o, "BombParticles", 1.6f, kFlame);
  bomb->BombParticlesAfter3 = Sparks(scene, o, "BombParticlesAfter3", 0.8f, zel::Color{1, 1, 1, 0.6f});
  return o;
}

}  // namespace zellory
