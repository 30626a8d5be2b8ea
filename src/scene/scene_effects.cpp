// Effect templates of the game scene: the burst where a cleared cell was, the row and column
// sweeps, and the praise pop-ups. Each plays once when it becomes active and hides itself at the
// end of its animation.
#include <cstring>
#include <memory>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"
#include "shell/blaster.h"
#include "shell/stay_in_view.h"

namespace zellory {

namespace {

constexpr float kPraiseOvershoot = 1.18f;

// Opacity from 1 to 0, for parts of an effect that fade with it.
zel::ClipRef FadeOut(float seconds, float hold = 0) {
  auto c = std::make_shared<zel::AnimationClip>();
  c->name = "fade";
  c->duration = seconds;
  c->tracks.push_back({zel::AnimProperty::Alpha, {{0, 1}, {hold, 1}, {seconds, 0}}});
  return c;
}

// Pop in, hold, shrink a little at the end; the pop-up's root plays it (no position track, so a
// restart at a new place keeps the new place).
zel::ClipRef PraiseClip() {
  auto c = std::make_shared<zel::AnimationClip>();
  c->name = "praise";
  c->duration = 1.2f;
  c->tracks.push_back(
      {zel::AnimProperty::ScaleUniform, {{0, 0.3f}, {0.16f, kPraiseOvershoot}, {0.3f, 1}, {1.0f, 1}, {1.2f, 0.85f}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

zel::GameObject* SpriteChild(zel::Scene& scene, zel::GameObject* parent, const char* name, zel::SpriteRef sprite,
                             zel::Vec2 size, int order, zel::Color colour = zel::Color::white()) {
  return WorldSprite(scene, parent, name, std::move(sprite), {0, 0, 0}, size, order, colour);
}

// A sweep: the root scales along the line; its first child is the streak and that child's first
// child the glow, both tinted by the colour of the cleared cell.
zel::GameObject* Sweep(zel::Scene& scene, zel::GameObject* parent, const char* name, zel::Vec3 at, float angle) {
  zel::GameObject* root = scene.CreateObject(name, parent);
  root->transform().localPosition = at;
  root->transform().localRotation = angle;
  PlaysOnce(root, art::SweepClip("sweep"));
  zel::GameObject* streak = SpriteChild(scene, root, "Streak", art::Sweep(), {8.6f, 1.1f}, layout::kSweepOrder);
  Fades(streak, 0.4f, 0.12f);
  zel::GameObject* glow = SpriteChild(scene, streak, "Glow", art::Glow(), {9.5f, 2.2f}, layout::kSweepOrder - 1,
                                      {1, 1, 1, 0.55f});
  Fades(glow, 0.4f, 0.05f);
  return root;
}

}  // namespace

void PlaysOnce(zel::GameObject* o, zel::ClipRef clip) {
  auto* anim = o->AddComponent<zel::Animator>();
  anim->defaultState = clip->name;
  anim->states = {std::move(clip)};
  o->AddComponent<Blaster>();
}

void Fades(zel::GameObject* o, float seconds, float hold) {
  auto* anim = o->AddComponent<zel::Animator>();
  anim->states = {FadeOut(seconds, hold)};
  anim->defaultState = "fade";
}

EffectTemplates BuildEffectTemplates(zel::Scene& scene, zel::GameObject* effectsRoot) {
  EffectTemplates t;
  // Burst: a ring that grows and fades, with sparks flung outwards.
  t.blast = scene.CreateObject("Blast", effectsRoot);
  auto* ring = t.blast->AddComponent<zel::SpriteRenderer>();
  ring->sprite = art::Ring();
  ring->size = {0.9f, 0.9f};
  ring->color = {1, 1, 1, 0.7f};
  ring->sortingOrder = layout::kBurstOrder;
  PlaysOnce(t.blast, art::Burst("burst"));
  const zel::Vec2 sparks[] = {{0.32f, 0.3f}, {-0.34f, 0.26f}, {0.28f, -0.33f}, {-0.3f, -0.3f}, {0, 0.42f}};
  for (const zel::Vec2& s : sparks) {
    zel::GameObject* spark = SpriteChild(scene, t.blast, "Spark", art::Spark(), {0.3f, 0.3f}, layout::kBurstOrder + 1,
                                         zel::Color::rgb(0xfff1b8));
    spark->transform().localPosition = {s.x, s.y, 0};
    Fades(spark, 0.45f, 0.1f);
  }
  // Sweeps stand at the board's centre line; a clear moves them onto its row or column.
  const float centreX = layout::kBoardOrigin.x + layout::kBoardCentreLocal.x;
  const float centreY = layout::kBoardOrigin.y + layout::kBoardCentreLocal.y;
  t.sweepRow = Sweep(scene, effectsRoot, "BlastEffectHori", {centreX, centreY, 0}, 0);
  t.sweepColumn = Sweep(scene, effectsRoot, "BlastEffectVert", {centreX, centreY, 0}, 90);
  return t;
}

zel::GameObject* BuildPraise(zel::Scene& scene, const char* name, const char* text, zel::Color colour) {
  zel::GameObject* root = scene.CreateObject(name);
  PlaysOnce(root, PraiseClip());
  zel::GameObject* glow = SpriteChild(scene, root, "Glow", art::Glow(), {5.5f, 2.2f}, layout::kPraiseOrder - 1,
                                      {colour.r, colour.g, colour.b, 0.45f});
  Fades(glow, 1.2f, 0.6f);
  // The label rises on its own, relative to the pop-up's place.
  zel::GameObject* label = scene.CreateObject("Label", root);
  auto* tx = label->AddComponent<zel::Text>();
  tx->text = text;
  tx->fontSize = 0.75f;
  tx->bold = true;
  tx->color = colour;
  tx->sortingOrder = layout::kPraiseOrder;
  auto* rise = label->AddComponent<zel::Animator>();
  rise->states = {art::PopupRise("rise"), art::PopupFade("still")};
  // Over the board, lifted clear of the bursts on the drop, the pop-in's overshoot included.
  // Bold capitals and the "!" are under 0.8 of the font size wide.
  auto* stay = label->AddComponent<StayInView>();
  const float overshoot = kPraiseOvershoot;
  stay->halfWidth = 0.4f * tx->fontSize * static_cast<float>(std::strlen(text)) * overshoot;
  stay->halfHeight = 0.7f * tx->fontSize * overshoot;
  stay->rise = art::kPopupRise;
  stay->lift = 1.0f;
  const zel::Vec3 board = layout::kBoardOrigin;
  stay->areaMin = {board.x + 0.5f, board.y - 8.5f};
  stay->areaMax = {board.x + 8.5f, board.y - 0.5f};
  root->SetActive(false);
  return root;
}

}  // namespace zellory
