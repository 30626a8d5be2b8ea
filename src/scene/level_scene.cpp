// Reads like a scene file: the level builder and its values, the tutorial hints, the level label
// and the star bar, star objects, the result panel and the level list.
#include "scene/level_scene.h"

#include <memory>
#include <string>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "levels/level_button.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"
#include "levels/level_slider.h"
#include "levels/play_level_panel.h"
#include "levels/star_effect.h"
#include "levels/star_fx_controller.h"
#include "levels/win_panel.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"
#include "scene/level_table.h"
#include "scene/panel_kit.h"
#include "shared/object_stroller.h"
#include "shell/scene_loader.h"

namespace zellory {

namespace {

using zel::Color;
using zel::GameObject;
using namespace kit;

// The level list: four buttons a row, as many rows as levels.
constexpr int kListColumns = 4;
constexpr float kListPitch = 150;
constexpr float kListTop = 400;

void LoadGame() { zel::SceneManager::LoadScene(SceneLoader::kGameScene); }

void Pulsing(GameObject* o) {
  auto* a = o->AddComponent<zel::Animator>();
  a->states = {art::Pulse("pulse")};
  a->defaultState = "pulse";
}

// The star a cell carries, and the star that flies from a cleared one to the counter.
void BuildStarTemplates(zel::Scene& scene, LevelCreater& lc) {
  GameObject* holder = scene.CreateObject("StarTemplates");
  lc.StarDecoration = BuildCellStar(scene, holder);
  // At the flight's scale of 0.2 it shows about as large as a cell.
  GameObject* flying = WorldSprite(scene, holder, "StarFlight", art::Star(), {0, 0, 0}, {4.5f, 4.5f},
                                   layout::kPraiseOrder - 2);
  WorldSprite(scene, flying, "StarFlightGlow", art::Glow(), {0, 0, 0}, {8, 8}, layout::kPraiseOrder - 3,
              Color::rgb(colour::kGold, 0.6f));
  flying->AddComponent<StarEffect>();
  lc.StarObject = flying;
  holder->SetActive(false);
}

// Hint markers on the tutorials' target cells; the first clear hides them.
std::vector<zel::ObjRef> TargetMarkers(zel::Scene& scene, GameObject* board, const char* name) {
  std::vector<zel::ObjRef> out;
  const float cells[4][2] = {{4, -5}, {5, -5}, {4, -6}, {5, -6}};
  for (const auto& c : cells) {
    GameObject* m = WorldSprite(scene, board, name, art::Glow(), {c[0], c[1], 0}, {1.3f, 1.3f}, layout::kGridOrder + 1,
                                Color::rgb(colour::kGold, 0.8f));
    Pulsing(m);
    m->SetActive(false);
    out.emplace_back(m);
  }
  return out;
}

struct LevelHud {
  GameObject* levelBadge = nullptr;
  GameObject* tutorialHint = nullptr;
};

LevelHud BuildLevelHud(zel::Scene& scene, GameManager& gm, ObjectStroller* registry) {
  LevelHud hud;
  GameObject* canvas = scene.CreateObject("LevelHudCanvas");
  canvas->AddComponent<zel::Canvas>()->sortingOrder = -1;
  // The level label, pressable: opens the level list.
  hud.levelBadge = MakeButton(scene, canvas, "LevelBadge", {-262, 505}, {150, 92}, {colour::kInset, "", "", 30, 26},
                              nullptr);
  Label(scene, hud.levelBadge, "LevelCaption", "LEVEL", {0, 24}, {140, 28}, 22, Color::rgb(colour::kSubtext), true);
  GameObject* number = Label(scene, hud.levelBadge, "LevelLabel", "1", {0, -14}, {140, 50}, 44, Color::white(), true);
  gm.LevelText = number->GetComponent<zel::Text>();
  // The star bar with the star counter at its left end.
  Label(scene, canvas, "StarCaption", "STARS", {268, 540}, {170, 28}, 22, Color::rgb(colour::kSubtext), true);
  Box(scene, canvas, "StarBarFrame", {268, 497}, {176, 34}, Color::rgb(colour::kInset), 17);
  GameObject* bar = Box(scene, canvas, "StarBar", {268, 497}, {168, 26}, Color::rgb(colour::kGold), 13);
  auto* fill = bar->GetComponent<zel::Image>();
  fill->fill = zel::Image::Fill::Horizontal;
  fill->SetFillAmount(0);
  gm.FillIamge = fill;
  GameObject* counter = Picture(scene, canvas, "StarCounter", art::Star(), {172, 497}, 60);
  if (registry) registry->Star = counter;
  // The tutorials' hint picture, over the board until the first pickup.
  // Sized for its two lines of text beside the hand, inside the narrowest window's width; it
  // stands just above the tutorials' gap (rows -5 and -6), pointing down at it.
  GameObject* hint = Box(scene, canvas, "TutorialImage", {0, 128}, {640, 120}, Color::rgb(colour::kCard, 0.92f), 30);
  Picture(scene, hint, "TutorialHand", art::Icon("down"), {-255, 0}, 70, Color::rgb(colour::kGold));
  Label(scene, hint, "TutorialText", "Drag the square into the glowing gap", {35, 18}, {510, 40}, 23, Color::white(), true);
  Label(scene, hint, "TutorialText2", "to clear the lines and catch the star", {35, -22}, {510, 40}, 22,
        Color::rgb(colour::kSubtext));
  hint->SetActive(false);
  hud.tutorialHint = hint;
  return hud;
}

GameObject* BuildResultPanel(zel::Scene& scene, std::function<void()> openList) {
  GameObject* canvas = scene.CreateObject("ResultCanvas");
  canvas->AddComponent<zel::Canvas>()->sortingOrder = 21;
  GameObject* root = PanelRoot(scene, canvas, "ResultPanel", 0.72f);
  auto* win = root->AddComponent<WinPanel>();
  GameObject* card = Card(scene, root, "ResultCard", {0, 0}, {600, 840}, "LEVEL COMPLETE!", colour::kGold);

  // The effect: a glow behind the stars and sparkles that appear one after another.
  GameObject* parti = Node(scene, card, "ResultEffect", {0, 190}, {500, 260});
  Picture(scene, parti, "ResultGlow", art::Glow(), {0, 0}, 420, Color::rgb(colour::kGold, 0.45f));
  auto* fx = parti->AddComponent<starFxController>();
  const zel::Vec2 sparkles[] = {{-220, 60}, {210, 90}, {0, -110}};
  for (int k = 0; k < 3; ++k) {
    GameObject* s = Picture(scene, parti, "ResultSparkle" + std::to_string(k + 1), art::Spark(), sparkles[k], 60,
                            Color::rgb(0xfff1b8));
    Pulsing(s);
    fx->starFX.emplace_back(s);
  }
  fx->ea = 3;
  fx->delay = 0.35f;
  parti->SetActive(false);
  win->Parti = parti;

  // Three sockets and the three rating stars over them, revealed one by one.
  const zel::Vec2 at[] = {{-160, 170}, {0, 205}, {160, 170}};
  const float size[] = {130, 160, 130};
  for (int k = 0; k < 3; ++k) {
    // A picture of its own (not the star tinted dark), so the two never share one texture's tint.
    Picture(scene, card, "RatingSocket" + std::to_string(k + 1), art::Icon("star"), at[k], size[k],
            Color{0.16f, 0.18f, 0.36f, 1});
    GameObject* s = Picture(scene, card, "RatingStar" + std::to_string(k + 1), art::Star(), at[k], size[k]);
    auto* pop = s->AddComponent<zel::Animator>();
    pop->states = {art::Pop("pop")};
    pop->defaultState = "pop";
    s->SetActive(false);
    win->star.emplace_back(s);
  }
  Label(scene, card, "ResultScoreCaption", "SCORE", {0, 50}, {400, 40}, 30, Color::rgb(colour::kSubtext), true);
  GameObject* score = Label(scene, card, "ResultScore", "0", {0, -24}, {560, 110}, 96, Color::white(), true);
  win->highscore = score->GetComponent<zel::Text>();
  GameObject* best = Label(scene, card, "ResultNewBest", "NEW BEST!", {0, -100}, {400, 44}, 34,
                           Color::rgb(colour::kGold), true);
  best->SetActive(false);
  win->showScore = best;

  MakeButton(scene, card, "NextLevelButton", {0, -200}, {440, 112}, {colour::kGreen, "play", "NEXT LEVEL", 44, 38},
             LoadGame);
  MakeButton(scene, card, "ReplayLevelButton", {-140, -330}, {260, 96}, {colour::kBlue, "replay", "REPLAY", 32, 32},
             [] {
               // The level just won, again (the panel has already chosen the next one).
               LevelChoice::Choose(Calculation::CurrentLevelNumber());
               LoadGame();
             });
  MakeButton(scene, card, "LevelsButton", {140, -330}, {260, 96}, {colour::kSlate, "list", "LEVELS", 32, 32},
             std::move(openList));
  root->SetActive(false);
  return root;
}

// The level being played while the list is open; a tap on the list changes the current level, and
// closing without playing gives the game its own back.
using PlayedLevel = std::shared_ptr<std::string>;

GameObject* BuildLevelList(zel::Scene& scene, const PlayedLevel& played) {
  GameObject* canvas = scene.CreateObject("LevelListCanvas");
  canvas->AddComponent<zel::Canvas>()->sortingOrder = 22;
  GameObject* root = PanelRoot(scene, canvas, "LevelListPanel", 0.9f);
  // Presses between the buttons drag the list too.
  GameObject* area = Node(scene, root, "LevelListArea", {0, 0}, {720, 1280});
  area->GetComponent<zel::UIRect>()->raycastTarget = true;
  auto* slider = area->AddComponent<LevelSlider>();
  GameObject* list = Node(scene, root, "LevelList", {0, 0}, {720, 1280});
  auto* body = list->AddComponent<zel::Rigidbody>();
  body->drag = 4;
  slider->Level = list;
  slider->ToMoveOBJ = {zel::ObjRef(list)};
  slider->Smoothness = 3;

  // The play panel at the foot of the list, over it; the band is pinned to the window's bottom
  // edge and reaches past it, so no button scrolled down shows below it.
  GameObject* foot = Box(scene, root, "LevelListFoot", {0, -565}, {720, 230}, Color::rgb(colour::kCard), 0);
  foot->GetComponent<zel::UIRect>()->raycastTarget = true;
  Pin(foot, {0, -0.5f});
  GameObject* play = Node(scene, foot, "PlayLevelPanel", {0, 20}, {720, 190});
  auto* playPanel = play->AddComponent<PlayLevelPanel>();
  Label(scene, play, "PlayLevelCaption", "LEVEL", {-230, 22}, {200, 36}, 28, Color::rgb(colour::kSubtext), true);
  GameObject* chosen = Label(scene, play, "PlayLevelNumber", "", {-230, -24}, {200, 60}, 54, Color::white(), true);
  playPanel->LevelText = chosen->GetComponent<zel::Text>();
  MakeButton(scene, play, "PlayLevelButton", {120, 0}, {340, 110}, {colour::kGreen, "play", "PLAY", 46, 38}, [] {
    if (PlayLevelPanel::PlayChosen()) LoadGame();
  });
  GameObject* locked = Label(scene, play, "PlayLevelLocked", "LOCKED", {120, 72}, {340, 32}, 24,
                             Color::rgb(colour::kPink), true);
  playPanel->Locked = locked;

  for (int k = 0; k < levels::kLevelCount; ++k) {
    const zel::Vec2 at{-225 + kListPitch * static_cast<float>(k % kListColumns),
                       kListTop - kListPitch * static_cast<float>(k / kListColumns)};
    // Named and labelled by the list when it is created; wide enough for "Level 150".
    GameObject* b = Box(scene, list, "LevelButton", at, {140, 124}, Color::rgb(colour::kBlue), 30);
    b->GetComponent<zel::UIRect>()->raycastTarget = true;
    Label(scene, b, "LevelButtonLabel", "", {0, 0}, {136, 60}, 22, Color::white(), true);
    auto* lb = b->AddComponent<LevelButton>();
    lb->list = slider;
    lb->PlayPanel = play;
  }

  // The title band over the top of the list, so buttons scrolled up pass under it; pinned to the
  // window's top edge and reaching past it, as the foot does below.
  GameObject* head = Box(scene, root, "LevelListHead", {0, 580}, {720, 200}, Color::rgb(colour::kCard), 0);
  head->GetComponent<zel::UIRect>()->raycastTarget = true;
  Pin(head, {0, 0.5f});
  Label(scene, head, "LevelListTitle", "LEVELS", {0, -26}, {400, 80}, 60, Color::rgb(colour::kGold), true);
  GameObject* close = MakeButton(scene, head, "LevelListCloseButton", {290, -26}, {84, 84},
                                 {colour::kSlate, "close", "", 40, 30}, nullptr);
  OnPress(close, [ref = zel::ObjRef(root), played] {
    Calculation::CurrentLevel = *played;
    if (GameObject* r = ref.get()) r->SetActive(false);
  });
  root->SetActive(false);
  return root;
}

}  // namespace

void BuildLevelParts(zel::Scene& scene, const LevelWiring& w) {
  GameManager* gm = w.gameManager;
  GameObject* board = gm ? gm->BlockParent.get() : nullptr;

  // The builder makes each piece above the screen before the search moves its copies on.
  GameObject* builder = scene.CreateObject("LevelCreater");
  builder->transform().localPosition = {0, 11, 0};
  auto* lc = builder->AddComponent<LevelCreater>();
  lc->Levels = levels::LevelTable();
  BuildStarTemplates(scene, *lc);
  if (board) lc->FixedBoards = BuildFixedBoards(scene, board, lc->Levels);

  auto* lm = scene.CreateObject("Level_Manager")->AddComponent<Level_Manager>();
  if (w.slots.size() == 3) {
    lm->DragBox_0 = w.slots[0]->gameObject();
    lm->DragBox_1 = w.slots[1]->gameObject();
    lm->DragBox_2 = w.slots[2]->gameObject();
  }
  for (BlockDrag* s : w.slots) s->Level_Manager = lm;
  if (board) {
    lm->Level1Blink = TargetMarkers(scene, board, "Level1Blink");
    lm->Level2Blink = TargetMarkers(scene, board, "Level2Blink");
  }
  if (!gm) return;

  const LevelHud hud = BuildLevelHud(scene, *gm, w.registry);
  lc->TutorialImage = hud.tutorialHint;
  auto played = std::make_shared<std::string>();
  GameObject* list = BuildLevelList(scene, played);
  auto openList = [ref = zel::ObjRef(list), played] {
    *played = Calculation::CurrentLevel;
    if (GameObject* l = ref.get()) l->SetActive(true);
  };
  gm->ResultPanel = BuildResultPanel(scene, openList);
  gm->ResultPanel->GetComponent<WinPanel>()->Backmusic = w.music;
  OnPress(hud.levelBadge, openList);
}

}  // namespace zellory
