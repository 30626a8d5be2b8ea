// The game scene: camera, managers, the board with its grid and mask, the three drag slots with
// their anchors, the piece catalogue, the effects, the score and the start panel, all wired
// together the way a scene file would be.
#include "scene/game_scene.h"

#include <string>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/drag_fixed.h"
#include "board/game_manager.h"
#include "board/loading_panel.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/audio/sounds.h"
#include "scene/game_scene_parts.h"
#include "scene/level_scene.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "scene/panels_scene.h"
#include "scene/small_effects_scene.h"
#include "scores/score_manager.h"
#include "shared/object_stroller.h"
#include "shell/camera_set.h"
#include "shell/screen_layout.h"
#include "shell/sound_manager.h"

namespace zellory {

namespace {

using zel::GameObject;
using zel::Vec2;
using zel::Vec3;

}  // namespace

// The camera and the sounds are shared with the falling-piece scene.
CameraParts BuildCamera(zel::Scene& scene) {
  // The rig stands on the middle of what the window shows; the camera's shake moves it from there.
  GameObject* rig = scene.CreateObject("CameraRig");
  GameObject* cam = scene.CreateObject("Main Camera", rig);
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  auto* c = cam->AddComponent<zel::Camera>();
  c->orthographicSize = layout::kCameraSize;
  c->backgroundColor = zel::Color::rgb(0x141833);
  c->offsetInWholePixels = true;  // the shake moves the frame by whole pixels: a copy, not a redraw
  cam->AddComponent<zel::Animator>()->states = {art::Shake("camera")};
  CameraParts out;
  out.fit = cam->AddComponent<CameraSet>();
  out.fit->contentSize = layout::kTallContent;
  out.background =
      WorldSprite(scene, nullptr, "Background", art::Background(), {0, 0, 0}, {9.2f, 16.4f}, layout::kBackgroundOrder);
  return out;
}

namespace {

// The tall arrangement puts the pieces below the board and the score above it; the wide one the
// score on the left and the pieces in a column on the right. Slots move by whole cells between
// the two, so their anchors stay on whole board positions.
void BuildScreenLayout(zel::Scene& scene, const CameraParts& camera, const std::vector<BlockDrag*>& slots,
                       GameObject* tray, const std::vector<GameObject*>& powerUps) {
  auto* sl = scene.CreateObject("ScreenLayout")->AddComponent<ScreenLayout>();
  sl->cameraSet = camera.fit;
  sl->background = camera.background;
  ScreenLayout::Arrangement tall{"tall", layout::kTallGameContentCentre, layout::kTallGameContent, {}};
  ScreenLayout::Arrangement wide{"wide", layout::kWideContentCentre, layout::kWideContent, {}};
  for (size_t k = 0; k < slots.size() && k < 3; ++k) {
    tall.placements.push_back({slots[k]->gameObject(), {layout::kSlotX[k], layout::kSlotY, 0}});
    wide.placements.push_back({slots[k]->gameObject(), {layout::kWideSlotX, layout::kWideSlotY[k], 0}});
  }
  tall.placements.push_back({tray, {0, layout::kSlotY, 0}});
  wide.placements.push_back({tray, {layout::kWideSlotX, layout::kWideSlotY[1], 0}, 90});
  // Interface elements that belong beside the board: in the tall arrangement they keep the place
  // the scene gave them (canvas units are 80 to a world unit there), in the wide one they go to
  // the column on the board's left. A button's lip goes with it.
  struct Beside {
    const char* name;
    zel::Vec2 wide;
    bool ownTall = false;  // a tall place of its own (canvas units), clear of the top bar
    zel::Vec2 tallCanvas;
  };
  const float lip = 7.0f / layout::kCanvasUnitsPerWorldUnit;
  const Beside beside[] = {{"LevelBadge", {-6.7f, 4.6f}, true, {-268, 486}},
                           {"LevelBadgeLip", {-6.7f, 4.6f - lip}, true, {-268, 479}},
                           {"ScoreCaption", {-6.7f, 3.1f}, false, {}},
                           {"ScoreLabel", {-6.7f, 2.2f}, false, {}},
                           {"StarCaption", {-6.7f, 0.95f}, true, {250, 520}},
                           {"StarBarFrame", {-6.7f, 0.5f}, true, {250, 486}},
                           {"StarBar", {-6.7f, 0.5f}, true, {250, 486}},
                           {"StarCounter", {-7.55f, 0.5f}, true, {158, 486}},
                           {"TutorialImage", {0, 1.6f}, false, {}}};
  // The first object of each name, shown or not (the tutorial hint waits hidden), in one walk.
  constexpr size_t kBeside = sizeof(beside) / sizeof(beside[0]);
  GameObject* found[kBeside] = {};
  scene.ForEach([&](GameObject* each) {
    for (size_t i = 0; i < kBeside; ++i)
      if (!found[i] && each->name == beside[i].name) found[i] = each;
  });
  for (size_t i = 0; i < kBeside; ++i) {
    const Beside& b = beside[i];
    GameObject* o = found[i];
    if (!o) continue;
    const Vec3 at = o->transform().localPosition;
    const zel::Vec2 tallAt = b.ownTall ? b.tallCanvas : zel::Vec2{at.x, at.y};
    tall.placements.push_back(
        {o, {tallAt.x / layout::kCanvasUnitsPerWorldUnit, tallAt.y / layout::kCanvasUnitsPerWorldUnit, 0}, 0, true});
    wide.placements.push_back({o, {b.wide.x, b.wide.y, 0}, 0, true});
  }
  // The power-ups: a row below the slots when tall, two rows in the left column when wide.
  struct PowerUpPlace {
    const char* name;
    zel::Vec2 wide;
  };
  const PowerUpPlace places[] = {{"BombButton", {-7.6f, -1.6f}},   {"BombPlusButton", {-6.65f, -1.6f}},
                                 {"RotateButton", {-7.6f, -3.1f}}, {"RotatePlusButton", {-6.65f, -3.1f}},
                                 {"RotateInfoButton", {-5.95f, -3.1f}}};
  for (GameObject* o : powerUps) {
    if (!o) continue;
    for (const PowerUpPlace& p : places) {
      if (o->name != p.name) continue;
      tall.placements.push_back({o, o->transform().localPosition});
      wide.placements.push_back({o, {p.wide.x, p.wide.y, o->transform().localPosition.z}});
    }
  }
  sl->arrangements = {tall, wide};
}

}  // namespace

void BuildSounds(zel::Scene& scene, SoundManager& sm) {
  GameObject* o = sm.gameObject();
  auto source = [&](const std::string& clip) {
    auto* s = o->AddComponent<zel::AudioSource>();
    s->clip = sounds::Named(clip);
    return zel::Handle<zel::AudioSource>(s);
  };
  struct Named {
    zel::Handle<zel::AudioSource> SoundManager::*field;
    const char* clip;
  };
  const Named named[] = {{&SoundManager::Put, "Put"},           {&SoundManager::Swap, "Swap"},
                         {&SoundManager::destroy, "destroy"},   {&SoundManager::Good, "Good"},
                         {&SoundManager::Cool, "Cool"},         {&SoundManager::Excellent, "Excellent"},
                         {&SoundManager::Bomb, "Bomb"},         {&SoundManager::win, "win"},
                         {&SoundManager::wow, "wow"},           {&SoundManager::StarEffect, "StarEffect"},
                         {&SoundManager::Oversound, "Oversound"}, {&SoundManager::Error, "Error"},
                         {&SoundManager::StartSound, "StartSound"}, {&SoundManager::clickSound, "click"}};
  for (const Named& n : named) sm.*(n.field) = source(n.clip);
  auto* music = o->AddComponent<zel::AudioSource>();
  music->clip = sounds::Music();
  music->loop = true;
  music->volume = 0.45f;
  sm.backgroundMusic = music;
  (void)scene;
}

namespace {

GameObject* BuildBoard(zel::Scene& scene) {
  GameObject* board = scene.CreateObject("Board");
  const Vec3 centre = layout::kBoardOrigin + Vec3{layout::kBoardCentreLocal.x, layout::kBoardCentreLocal.y, 0};
  WorldSprite(scene, board, "BoardFrame", art::BoardFrame(), centre, {8.5f, 8.5f}, layout::kFrameOrder);
  GameObject* parent = scene.CreateObject("BlockParent", board);
  parent->transform().localPosition = layout::kBoardOrigin;
  for (int y = -1; y >= -8; --y)
    for (int x = 1; x <= 8; ++x)
      WorldSprite(scene, parent, "Tile", art::GridTile(), {static_cast<float>(x), static_cast<float>(y), 0}, {1, 1},
                  layout::kGridOrder);
  GameObject* mask = scene.CreateObject("BoardMask", parent);
  mask->transform().localPosition = {layout::kBoardCentreLocal.x, layout::kBoardCentreLocal.y, 0};
  mask->AddComponent<zel::SpriteMask>()->size = {8, 8};
  return parent;
}

BlockDrag* BuildSlot(zel::Scene& scene, int k) {
  GameObject* slot = scene.CreateObject("DragBlock_" + std::to_string(k));
  slot->tag = Calculation::kSlotTags[k - 1];
  slot->transform().localPosition = {layout::kSlotX[k - 1], layout::kSlotY, 0};
  slot->AddComponent<zel::BoxCollider>()->size = layout::kSlotSize;
  auto* drag = slot->AddComponent<BlockDrag>();
  GameObject* glow = WorldSprite(scene, slot, "RotParticles", art::Glow(), {0, 0, 0}, {2.8f, 2.8f},
                                 layout::kTrayOrder + 1, zel::Color::rgb(0xffc83d, 0.75f));
  auto* pulse = glow->AddComponent<zel::Animator>();
  pulse->states = {art::Pulse("pulse")};
  pulse->defaultState = "pulse";
  glow->SetActive(false);
  drag->RotParticles = glow;
  drag->Path = BuildSlotAnchors(scene, slot);
  return drag;
}

GameObject* BuildSlotTray(zel::Scene& scene) {
  GameObject* tray = WorldSprite(scene, nullptr, "SlotTray", art::RoundedPanel(), {0, layout::kSlotY, 0}, {8.7f, 2.8f},
                                 layout::kTrayOrder, zel::Color{0.05f, 0.06f, 0.16f, 0.55f});
  for (int k = 0; k < 3; ++k)
    WorldSprite(scene, tray, "SlotWell", art::RoundedPanel(), {layout::kSlotX[k], 0, 0}, {2.6f, 2.4f},
                layout::kTrayOrder + 1, zel::Color{1, 1, 1, 0.05f});
  tray->SetActive(false);
  return tray;
}

void BuildInterface(zel::Scene& scene, ScoreManager& scores, const std::vector<BlockDrag*>& slots, GameObject* tray) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<zel::Canvas>();
  // Below the top bar's best block, clear of its lower edge.
  kit::Label(scene, canvas, "ScoreCaption", "SCORE", {0, 536}, {400, 40}, 26, zel::Color::rgb(kit::colour::kSubtext),
             true);
  GameObject* score = kit::Label(scene, canvas, "ScoreLabel", "0", {0, 470}, {500, 100}, 84,
                                 zel::Color::rgb(kit::colour::kText), true);
  scores.ScoreText = score->GetComponent<zel::Text>();

  // The start panel: shown over everything until play starts.
  GameObject* panel = kit::Node(scene, canvas, "StartPanel", {0, 0}, {720, 1280});
  kit::Stretch(panel);
  kit::Backdrop(scene, panel, 0.72f);
  auto* start = panel->AddComponent<loadingPanel>();
  kit::Label(scene, panel, "Title", "ZELLORY", {0, 250}, {700, 160}, 120, zel::Color::rgb(kit::colour::kGold), true);
  kit::Label(scene, panel, "Hint", "Drag pieces onto the board.", {0, 130}, {680, 50}, 34,
             zel::Color::rgb(kit::colour::kSubtext));
  kit::Label(scene, panel, "Hint2", "Fill a row or a column to clear it.", {0, 84}, {680, 50}, 34,
             zel::Color::rgb(kit::colour::kSubtext));
  GameObject* loading = kit::Label(scene, panel, "Loading", "Loading...", {0, -260}, {400, 60}, 36,
                                   zel::Color::rgb(kit::colour::kSubtext));
  zel::Handle<loadingPanel> panelRef(start);
  kit::ButtonLook play;
  play.colour = kit::colour::kGreen;
  play.icon = "play";
  play.label = "PLAY";
  play.fontSize = 52;
  play.radius = 40;
  kit::MakeButton(scene, panel, "PlayButton", {0, -90}, {320, 120}, play, [panelRef] {
                    if (loadingPanel* p = panelRef.get()) {
                      p->OnclickPlay();
                      p->gameObject()->SetActive(false);
                    }
                  });
  BuildReloadSpinner(scene, panel, loading);
  start->UserNamePanel = panels::BuildUserNamePanel(scene, panel);
  start->Loading = loading;
  start->MASK = tray;
  for (BlockDrag* s : slots) start->blockDrags.emplace_back(s);
}

}  // namespace

void BuildGameScene(zel::Scene& scene) {
  GameResume* resume = BuildGameResume(scene);
  const CameraParts camera = BuildCamera(scene);

  const SceneManagers managers = BuildManagers(scene);
  GameManager* gm = managers.gm;
  SoundManager* sm = managers.sound;
  ObjectStroller* registry = managers.registry;
  ScoreManager* scores = managers.scores;
  scene.CreateObject("DragFixed")->AddComponent<DragFixed>();

  gm->BlockParent = BuildBoard(scene);
  GameObject* tray = BuildSlotTray(scene);
  std::vector<BlockDrag*> slots;
  for (int k = 1; k <= 3; ++k) slots.push_back(BuildSlot(scene, k));

  BuildTemplates(scene, *gm, *registry);

  // Templates of the countdown bomb and the power-ups' dragged bomb and explosion.
  GameObject* bombTemplates = scene.CreateObject("BombTemplates");
  gm->CountdownBomb = BuildCountdownBombTemplate(scene, bombTemplates);
  const PowerUpButtons powerUps = BuildPowerUps(scene, bombTemplates);
  bombTemplates->SetActive(false);
  gm->Good_VFX = BuildPraise(scene, "Good_VFX", "GOOD!", zel::Color::rgb(0x7dff8a));
  gm->Cool_VFX = BuildPraise(scene, "Cool_VFX", "COOL!", zel::Color::rgb(0x5fd8ff));
  gm->Excellent_VFX = BuildPraise(scene, "Excellent_VFX", "EXCELLENT!", zel::Color::rgb(0xffc83d));

  BuildInterface(scene, *scores, slots, tray);
  BuildLevelParts(scene, {gm, registry, slots, sm->backgroundMusic});
  BuildScreenLayout(scene, camera, slots, tray, powerUps.objects);

  PanelsWiring panels;
  panels.gameManager = gm;
  panels.registry = registry;
  panels.sound = sm;
  panels.scores = scores;
  const BuiltPanels built = BuildPanels(scene, panels);
  BindOfferPanels(powerUps, built.bombPanel, built.rotatePanel);
  WireGameResume(scene, *resume, gm, managers.colours);
}

GameObject* WorldSprite(zel::Scene& scene, GameObject* parent, const std::string& name, zel::SpriteRef sprite, Vec3 at,
                        Vec2 size, int order, zel::Color colour) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().localPosition = at;
  auto* sr = o->AddComponent<zel::SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->size = size;
  sr->sortingOrder = order;
  sr->color = colour;
  return o;
}

}  // namespace zellory
