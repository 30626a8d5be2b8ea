// Reads like a scene file: the two power-ups below the slots. On the left the bomb (press, drag
// it over the board, let go) with its count and plus button; on the right the rotate power-up
// with its count, plus button and the button that opens the rotate panel. The dragged bomb marks
// its 3 x 3 blast area; the explosion plays where it went off.
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "powerups/bomb_drag.h"
#include "powerups/bonus_plus.h"
#include "powerups/on_click_rot.h"
#include "powerups/rote_drag.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/audio/sounds.h"
#include "scene/game_scene_parts.h"
#include "scene/panel_kit.h"

namespace zellory {

namespace {

using zel::Color;
using zel::GameObject;
using zel::Vec3;

// Below the slot tray, clear of the top bar, the level badge and the star bar.
constexpr float kRowY = -7.42f;
constexpr float kButtonX = 3.55f, kButtonSize = 1.0f;
constexpr float kSmallX = 2.6f, kSmallSize = 0.56f;
constexpr float kInfoX = 1.9f;
constexpr int kButtonOrder = 4;
constexpr int kDraggedOrder = layout::kPraiseOrder - 4;

zel::Text* WorldText(zel::Scene& scene, GameObject* parent, const char* name, const std::string& text, Vec3 at,
                     float size, int order) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().localPosition = at;
  auto* t = o->AddComponent<zel::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->color = Color::white();
  t->sortingOrder = order;
  return t;
}

// A round button in the world: a tinted plate taking presses, an icon on it.
GameObject* Plate(zel::Scene& scene, const char* name, Vec3 at, float size, unsigned colour, zel::SpriteRef icon,
                  float iconSize) {
  GameObject* o = WorldSprite(scene, nullptr, name, art::RoundedPanel(), at, {size, size}, kButtonOrder,
                              Color::rgb(colour));
  o->AddComponent<zel::BoxCollider>()->size = {size, size};
  if (icon) WorldSprite(scene, o, std::string(name) + "Icon", std::move(icon), {0, 0.04f, 0}, {iconSize, iconSize},
                        kButtonOrder + 1);
  return o;
}

// The count in a dark badge at the plate's lower right corner.
zel::Text* CountBadge(zel::Scene& scene, GameObject* plate, const char* name) {
  GameObject* badge = WorldSprite(scene, plate, std::string(name) + "Badge", art::RoundedPanel(),
                                  {kButtonSize * 0.42f, kButtonSize * 0.3f, 0}, {0.5f, 0.42f}, kButtonOrder + 2,
                                  Color::rgb(kit::colour::kInset));
  return WorldText(scene, badge, name, "0", {0, -0.02f, 0}, 0.3f, kButtonOrder + 3);
}

GameObject* SmallButton(zel::Scene& scene, const char* name, Vec3 at, unsigned colour, const char* glyph) {
  GameObject* o = Plate(scene, name, at, kSmallSize, colour, nullptr, 0);
  WorldText(scene, o, (std::string(name) + "Glyph").c_str(), glyph, {0, -0.02f, 0}, 0.44f, kButtonOrder + 1);
  return o;
}

// The bomb that follows the finger: the bomb itself over the nine cells it will blast.
GameObject* DraggedBomb(zel::Scene& scene, GameObject* holder) {
  GameObject* bomb = WorldSprite(scene, holder, "PowerUpBomb", art::Bomb(), {0, 0, 0}, {1.2f, 1.2f}, kDraggedOrder + 1);
  for (int dy = 1; dy >= -1; --dy)
    for (int dx = -1; dx <= 1; ++dx)
      WorldSprite(scene, bomb, "BlastArea", art::Preview(), {static_cast<float>(dx), static_cast<float>(dy), 0},
                  {0.96f, 0.96f}, kDraggedOrder, Color{1.0f, 0.5f, 0.2f, 0.45f});
  return bomb;
}

GameObject* BoomEffect(zel::Scene& scene, GameObject* holder) {
  GameObject* boom = WorldSprite(scene, holder, "BoomEffect", art::Ring(), {0, 0, 0}, {3.2f, 3.2f}, layout::kBurstOrder,
                                 Color{1.0f, 0.6f, 0.2f, 0.9f});
  PlaysOnce(boom, art::Burst("burst"));
  WorldSprite(scene, boom, "BoomGlow", art::Glow(), {0, 0, 0}, {3.6f, 3.6f}, layout::kBurstOrder - 1,
              Color{1.0f, 0.45f, 0.1f, 0.6f});
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    GameObject* spark = WorldSprite(scene, boom, "Spark", art::Spark(), {1.2f * std::cos(a), 1.2f * std::sin(a), 0},
                                    {0.45f, 0.45f}, layout::kBurstOrder + 1, Color::rgb(0xffd27a));
    Fades(spark, 0.45f, 0.1f);
  }
  return boom;
}

}  // namespace

PowerUpButtons BuildPowerUps(zel::Scene& scene, GameObject* templatesHolder) {
  PowerUpButtons out;

  GameObject* bombButton = Plate(scene, "BombButton", {-kButtonX, kRowY, 0}, kButtonSize, kit::colour::kOrange,
                                 art::Bomb(), 0.7f);
  auto* drag = bombButton->AddComponent<BombDrag>();
  drag->text = CountBadge(scene, bombButton, "BombCount");
  drag->Boom_Prefab = DraggedBomb(scene, templatesHolder);
  drag->BoomEffect = BoomEffect(scene, templatesHolder);
  auto* blast = bombButton->AddComponent<zel::AudioSource>();
  blast->clip = sounds::Named("Bomb");
  drag->source = blast;
  GameObject* bombPlus = SmallButton(scene, "BombPlusButton", {-kSmallX, kRowY, 0}, kit::colour::kGreen, "+");
  out.bombPlus = bombPlus->AddComponent<BonusPlus>();
  out.bombPlus->Bomb = true;

  GameObject* rotateButton = Plate(scene, "RotateButton", {kButtonX, kRowY, 0}, kButtonSize, kit::colour::kBlue,
                                   art::Icon("rotate"), 0.62f);
  out.rotate = rotateButton->AddComponent<RoteDrag>();
  out.rotate->text = CountBadge(scene, rotateButton, "RotateCount");
  GameObject* rotatePlus = SmallButton(scene, "RotatePlusButton", {kSmallX, kRowY, 0}, kit::colour::kGreen, "+");
  out.rotatePlus = rotatePlus->AddComponent<BonusPlus>();
  GameObject* info = SmallButton(scene, "RotateInfoButton", {kInfoX, kRowY, 0}, kit::colour::kSlate, "?");
  out.rotateInfo = info->AddComponent<ONCLickRot>();

  out.objects = {bombButton, bombPlus, rotateButton, rotatePlus, info};
  return out;
}

void BindOfferPanels(const PowerUpButtons& b, GameObject* bombPanel, GameObject* rotatePanel) {
  for (BonusPlus* plus : {b.bombPlus, b.rotatePlus}) {
    plus->BombPanel = bombPanel;
    plus->RotPanel = rotatePanel;
  }
  b.rotate->RotePanel = rotatePanel;
  b.rotateInfo->RotePanel = rotatePanel;
}

}  // namespace zellory
