// Reads like a scene file: the falling-piece mode. A taller field of 10 columns and 14 rows, the
// falling piece's ghost cells beside it, the catalogue the pieces come from, the sounds and
// effects of the board game, four control buttons under the field, the score and the mode's own
// best above it, and the two end panels.
#include "scene/falling_scene.h"

#include <string>

#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "falling/falling_controls.h"
#include "falling/falling_game.h"
#include "falling/movement.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "scene/small_effects_scene.h"
#include "shared/game_shared.h"
#include "scores/score_manager.h"
#include "shell/back_flash.h"
#include "shell/camera_set.h"
#include "shell/gameover_panel.h"
#include "shell/rataton.h"
#include "shared/object_stroller.h"
#include "shell/scene_loader.h"
#include "shell/screen_layout.h"

namespace zellory {

namespace {

using zel::Color;
using zel::GameObject;
using zel::Vec3;
using namespace kit;

namespace field {
// The field's cells are drawn at 0.75 of a board cell so 10 by 14 fit between the score and the
// controls; cell (1, -1) is the top-left one.
constexpr float kScale = 0.75f;
constexpr Vec3 kOrigin{-5.5f * kScale, 0.2f + 7.5f * kScale, 0};
constexpr int kGhosts = 9;  // the largest catalogue piece has nine cells
}  // namespace field

GameObject* BuildField(zel::Scene& scene) {
  GameObject* root = scene.CreateObject("Field");
  // Wide enough that its rounded corners pass outside the corner cells.
  WorldSprite(scene, root, "FieldFrame", art::RoundedPanel(), {0, 0.2f, 0},
              {10.9f * field::kScale, 14.9f * field::kScale}, layout::kFrameOrder, Color{0.05f, 0.06f, 0.16f, 0.8f});
  GameObject* parent = scene.CreateObject("FieldParent", root);
  parent->transform().localPosition = field::kOrigin;
  parent->transform().localScale = {field::kScale, field::kScale, 1};
  for (int y = Movement::kTop; y >= Movement::kBottom; --y)
    for (int x = Movement::kLeft; x <= Movement::kRight; ++x)
      WorldSprite(scene, parent, "Tile", art::GridTile(), {static_cast<float>(x), static_cast<float>(y), 0}, {1, 1},
                  layout::kGridOrder);
  return parent;
}

void BuildControls(zel::Scene& scene, GameObject* canvas, zel::Handle<Movement> m, zel::Handle<FallingGame> game) {
  const float y = -540;
  const zel::Vec2 size{150, 150};
  MakeButton(scene, canvas, "FallingLeftButton", {-270, y}, size, {colour::kSlate, "left", "", 40, 40},
             Call(m, &Movement::OnMoveLeft));
  MakeButton(scene, canvas, "FallingRightButton", {-90, y}, size, {colour::kSlate, "right", "", 40, 40},
             Call(m, &Movement::OnMoveRight));
  MakeButton(scene, canvas, "FallingTurnButton", {90, y}, size, {colour::kBlue, "turn", "", 40, 40},
             Call(m, &Movement::OnModeRotate));
  MakeButton(scene, canvas, "FallingFasterButton", {270, y}, size, {colour::kOrange, "down", "", 40, 40},
             Call(game, &FallingGame::FasterFall));
}

void BuildTopBar(zel::Scene& scene, GameObject* canvas, ScoreManager& scores) {
  // As the game's top bar: clear of the window's top edge.
  MakeButton(scene, canvas, "FallingBackButton", {-300, 586}, {80, 80}, {colour::kSlate, "back", "", 40, 30},
             [] { SceneLoader::OpenMenu(); });
  Label(scene, canvas, "FallingScoreCaption", "SCORE", {-120, 596}, {200, 34}, 24, Color::rgb(colour::kSubtext), true);
  GameObject* score = Label(scene, canvas, "FallingScore", "0", {-120, 540}, {240, 70}, 56, Color::white(), true);
  Label(scene, canvas, "FallingBestCaption", "BEST", {180, 596}, {200, 34}, 24, Color::rgb(colour::kGold), true);
  GameObject* best = Label(scene, canvas, "FallingBest", "0", {180, 540}, {240, 70}, 56, Color::rgb(colour::kGold), true);
  scores.ScoreText = score->GetComponent<zel::Text>();
  scores.HighScoreText = best->GetComponent<zel::Text>();
  scores.BestKey = keys::FallingHighscore;
}

// A best-only label of the mode, for the end panels.
void BestOfMode(GameObject* holder, GameObject* label) {
  auto* best = holder->AddComponent<ScoreManager>();
  best->OnlyHighcore = true;
  best->BestKey = keys::FallingHighscore;
  best->High = label->GetComponent<zel::Text>();
}

void EndButtons(zel::Scene& scene, GameObject* card, const std::string& prefix, float y) {
  MakeButton(scene, card, prefix + "PlayAgainButton", {0, y}, {440, 110}, {colour::kGreen, "replay", "PLAY AGAIN", 42, 38},
             [] { zel::SceneManager::LoadScene(SceneLoader::kFallingScene); });
  MakeButton(scene, card, prefix + "MenuButton", {0, y - 130}, {440, 96}, {colour::kSlate, "home", "MENU", 38, 34},
             [] { SceneLoader::OpenMenu(); });
}

GameObject* BuildBestPanel(zel::Scene& scene, GameObject* canvas) {
  GameObject* root = PanelRoot(scene, canvas, "FallingBestPanel", 0.7f);
  GameObject* card = Card(scene, root, "FallingBestCard", {0, 0}, {600, 760}, "NEW BEST!", colour::kGold);
  GameObject* trophyGlow =
      Picture(scene, card, "FallingTrophyGlow", art::Glow(), {0, 170}, 300, Color::rgb(colour::kGold, 0.55f));
  trophyGlow->AddComponent<rataton>()->Angle = 30;
  Picture(scene, card, "FallingTrophy", art::Icon("trophy"), {0, 170}, 150, Color::rgb(colour::kGold));
  BackFlash* flash = BuildBestGlow(scene, card);
  GameObject* value = Label(scene, card, "FallingNewBest", "0", {0, 10}, {560, 130}, 112, Color::white(), true);
  flash->Pos = value;
  BestOfMode(root, value);
  EndButtons(scene, card, "FallingBest", -150);
  root->SetActive(false);
  return root;
}

GameObject* BuildScorePanel(zel::Scene& scene, GameObject* canvas) {
  GameObject* root = PanelRoot(scene, canvas, "FallingScorePanel", 0.7f);
  GameObject* card = Card(scene, root, "FallingScoreCard", {0, 0}, {600, 760}, "GAME OVER", colour::kPink);
  GameObject* finalScore = Label(scene, card, "FallingFinalScore", "0", {0, 150}, {560, 140}, 124, Color::white(), true);
  root->AddComponent<GameoverPanel>()->highscore = finalScore->GetComponent<zel::Text>();
  GameObject* bestRow = Box(scene, card, "FallingScoreBestRow", {0, 10}, {440, 96}, Color::rgb(colour::kInset), 30);
  Label(scene, bestRow, "FallingScoreBestCaption", "BEST", {-70, 0}, {120, 50}, 32, Color::rgb(colour::kSubtext), true);
  GameObject* bestValue =
      Label(scene, bestRow, "FallingScoreBestValue", "0", {96, 0}, {220, 60}, 46, Color::rgb(colour::kGold), true);
  BestOfMode(bestRow, bestValue);
  EndButtons(scene, card, "Falling", -150);
  root->SetActive(false);
  return root;
}

}  // namespace

void BuildFallingScene(zel::Scene& scene) {
  const CameraParts camera = BuildCamera(scene);
  // One arrangement, the field's column; the background still reaches the edges of a wide window.
  auto* screen = scene.CreateObject("ScreenLayout")->AddComponent<ScreenLayout>();
  screen->cameraSet = camera.fit;
  screen->background = camera.background;
  screen->arrangements = {{"tall", {0, 0}, layout::kTallContent, {}}};

  const SceneManagers managers = BuildManagers(scene);
  GameManager* gm = managers.gm;
  scene.CreateObject("SceneLoader")->AddComponent<SceneLoader>();

  BuildDriftingSparkles(scene);
  GameObject* parent = BuildField(scene);
  gm->BlockParent = parent;
  BuildAimMarker(scene, parent, {0, 0.2f, 0}, {10 * field::kScale, 14 * field::kScale});
  const EffectTemplates fx = BuildTemplates(scene, *gm, *managers.registry);
  // The row sweep spans the narrower cells of the field.
  fx.sweepRow->transform().localScale = {0.95f, field::kScale, 1};

  GameObject* mode = scene.CreateObject("Movement");
  auto* movement = mode->AddComponent<Movement>();
  movement->ParentBLock = parent;
  movement->moveDowm = 1;
  for (int k = 0; k < field::kGhosts; ++k) movement->RotBot.emplace_back(scene.CreateObject("RotBot", parent));
  auto* game = mode->AddComponent<FallingGame>();
  // Every template but the spare copy of the domino, which would make dominoes twice as common.
  for (int i = 0; i < static_cast<int>(gm->Block.size()); ++i)
    if (i != 6) game->Pieces.push_back(i);
  game->BestKey = keys::FallingHighscore;
  mode->AddComponent<FallingControls>();

  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<zel::Canvas>();
  BuildTopBar(scene, canvas, *managers.scores);
  BuildControls(scene, canvas, zel::Handle<Movement>(movement), zel::Handle<FallingGame>(game));
  GameObject* panels = scene.CreateObject("PanelCanvas");
  panels->AddComponent<zel::Canvas>()->sortingOrder = 20;
  // Score milestones pop up with their medals here too.
  panels::Context context{scene, panels, nullptr, nullptr, zel::Handle<GameManager>(gm)};
  managers.scores->LevelUp_Panel = panels::BuildLevelUpPopup(context);
  game->BestPanel = BuildBestPanel(scene, panels);
  game->ScorePanel = BuildScorePanel(scene, panels);
}

}  // namespace zellory
