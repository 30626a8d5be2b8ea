// Reads like a scene file: the level-up pop-up and the three end panels (new best score, the
// revive offer, the final score).
#include <memory>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "scene/art/art.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "scores/high_score_panel.h"
#include "scores/highscore.h"
#include "scores/score_manager.h"
#include "shell/blaster.h"
#include "shell/gameover_panel.h"
#include "shell/revive.h"
#include "shell/scene_loader.h"

namespace zellory::panels {

using zel::AnimProperty;
using zel::Color;
using zel::GameObject;
using namespace kit;

namespace {

constexpr float kPopupSeconds = 1.8f;

// In with a bounce, a short hold while drifting up, out by shrinking; the end event hides it.
zel::ClipRef PopupClip() {
  auto c = std::make_shared<zel::AnimationClip>();
  c->name = "levelup";
  c->duration = kPopupSeconds;
  c->tracks.push_back({AnimProperty::ScaleUniform, {{0, 0.2f}, {0.22f, 1.12f}, {0.34f, 1}, {1.55f, 1}, {1.8f, 0}}});
  c->tracks.push_back({AnimProperty::PositionY, {{0, -30}, {0.34f, 0}, {1.55f, 24}, {1.8f, 30}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

// A medal pops in a moment after the pop-up and hides itself just before the pop-up has shrunk
// away (an inactive pop-up would freeze its children's animations), so each pop-up shows only
// the medals of its own milestone.
zel::ClipRef MedalClip() {
  auto c = std::make_shared<zel::AnimationClip>();
  c->name = "medal";
  c->duration = kPopupSeconds - 0.08f;
  c->tracks.push_back({AnimProperty::ScaleUniform, {{0, 0}, {0.25f, 0}, {0.45f, 1.25f}, {0.58f, 1}, {1.55f, 1}, {1.72f, 0.2f}}});
  c->tracks.push_back({AnimProperty::Rotation, {{0, -25}, {0.45f, 8}, {0.6f, 0}, {1.72f, 0}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

void Animate(GameObject* o, zel::ClipRef clip) {
  auto* a = o->AddComponent<zel::Animator>();
  a->defaultState = clip->name;
  a->states = {std::move(clip)};
}

}  // namespace

GameObject* BuildLevelUpPopup(Context& c) {
  GameObject* popup = Box(c.scene, c.canvas, "LevelUpPopup", {0, 150}, {500, 270}, Color::rgb(colour::kCard, 0.96f), 44);
  Animate(popup, PopupClip());
  popup->AddComponent<Blaster>();
  // Child 0 holds the three indicators and the milestone label, in that order.
  GameObject* medals = Node(c.scene, popup, "Medals", {0, -18}, {480, 200});
  const char* kinds[] = {"gold", "silver", "bronze"};
  const char* names[] = {"GoldIndicator", "SilverIndicator", "BronzeIndicator"};
  for (int i = 0; i < 3; ++i) {
    GameObject* m = Picture(c.scene, medals, names[i], art::Medal(kinds[i]), {-120.0f + 120.0f * i, 10}, 96);
    Animate(m, MedalClip());
    m->AddComponent<Blaster>();
    m->SetActive(false);
  }
  Label(c.scene, medals, "MilestoneLabel", "", {0, -74}, {460, 50}, 36, Color::rgb(colour::kGold), true);
  Label(c.scene, popup, "LevelUpTitle", "LEVEL UP!", {0, 92}, {460, 70}, 54, Color::white(), true);
  popup->SetActive(false);
  return popup;
}

GameObject* BuildHighscorePanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "HighscorePanel", 0.7f);
  // The board comes first, so it is registered when the panel hands it the new best.
  auto* board = root->AddComponent<Highscore>();
  root->AddComponent<HighScorePanel>();
  GameObject* card = Card(c.scene, root, "HighscoreCard", {0, 0}, {600, 1060}, "NEW BEST!", colour::kGold);
  Picture(c.scene, card, "TrophyGlow", art::Glow(), {0, 300}, 260, Color::rgb(colour::kGold, 0.55f));
  Picture(c.scene, card, "Trophy", art::Icon("trophy"), {0, 300}, 130, Color::rgb(colour::kGold));
  Picture(c.scene, card, "StarLeft", art::Star(), {-170, 320}, 58);
  Picture(c.scene, card, "StarRight", art::Star(), {170, 320}, 58);
  Label(c.scene, card, "NewRecordCaption", "YOUR NEW RECORD", {0, 200}, {520, 40}, 30, Color::rgb(colour::kSubtext),
        true);
  GameObject* value = Label(c.scene, card, "NewBestScore", "0", {0, 120}, {560, 120}, 100, Color::white(), true);
  BuildBoardTable(c, card, *board, "Best", 0, /*ownRow=*/false);
  // Best-score-only display: the end-of-game step has just stored the score as the best.
  auto* best = root->AddComponent<ScoreManager>();
  best->OnlyHighcore = true;
  best->High = value->GetComponent<zel::Text>();
  MakeButton(c.scene, card, "HighscorePlayAgainButton", {0, -270}, {440, 116},
             {colour::kGreen, "replay", "PLAY AGAIN", 42, 38}, [l = c.loader] {
               if (l) l->LoadGamePlay();
             });
  ShareButton(c, card, "HighscoreShareButton", {0, -404}, {440, 96});
  root->SetActive(false);
  return root;
}

GameObject* BuildRevivePanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "RevivePanel");
  auto* offer = root->AddComponent<revive>();
  GameObject* card = Card(c.scene, root, "ReviveCard", {0, 0}, {560, 600}, "CONTINUE?");
  Picture(c.scene, card, "ReviveHeart", art::Heart(), {0, 80}, 150);
  const zel::Handle<revive> r(offer);
  MakeButton(c.scene, card, "ReviveButton", {0, -110}, {420, 106}, {colour::kPink, "replay", "REVIVE", 42, 36},
             [r] {
               if (!r) return;
               r->OnclickRevive();
               zel::SceneManager::LoadScene(SceneLoader::kGameScene);
             });
  MakeButton(c.scene, card, "SkipButton", {0, -226}, {420, 96}, {colour::kSlate, "", "NO THANKS", 38, 34}, [r] {
    if (r) r->OnclickSkip();
  });
  root->SetActive(false);
  return root;
}

GameObject* BuildScorePanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "ScorePanel", 0.7f);
  GameObject* card = Card(c.scene, root, "ScoreCard", {0, 0}, {600, 720}, "GAME OVER", colour::kPink);
  Label(c.scene, card, "ScoreCaption", "SCORE", {0, 170}, {400, 40}, 32, Color::rgb(colour::kSubtext), true);
  GameObject* finalScore = Label(c.scene, card, "FinalScore", "0", {0, 80}, {560, 140}, 124, Color::white(), true);
  root->AddComponent<GameoverPanel>()->highscore = finalScore->GetComponent<zel::Text>();

  GameObject* bestRow = Box(c.scene, card, "ScoreBestRow", {0, -62}, {440, 96}, Color::rgb(colour::kInset), 30);
  Picture(c.scene, bestRow, "ScoreBestTrophy", art::Icon("trophy"), {-164, 0}, 56, Color::rgb(colour::kGold));
  Label(c.scene, bestRow, "ScoreBestCaption", "BEST", {-70, 0}, {120, 50}, 32, Color::rgb(colour::kSubtext), true);
  GameObject* bestValue =
      Label(c.scene, bestRow, "ScoreBestValue", "0", {96, 0}, {220, 60}, 46, Color::rgb(colour::kGold), true);
  auto* best = bestRow->AddComponent<ScoreManager>();
  best->OnlyHighcore = true;
  best->High = bestValue->GetComponent<zel::Text>();

  MakeButton(c.scene, card, "PlayAgainButton", {0, -190}, {440, 110}, {colour::kGreen, "replay", "PLAY AGAIN", 42, 38},
             [l = c.loader] {
               if (l) l->LoadGamePlay();
             });
  ShareButton(c, card, "ScoreShareButton", {0, -300}, {440, 84});
  root->SetActive(false);
  return root;
}

}  // namespace zellory::panels
