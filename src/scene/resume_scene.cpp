// The kept game's part of the game scene: its keeper, first among the scene's objects so that it
// can pick the level before the level set-up runs, and the "Game resumed" notice over the score.
#include "board/block_colour_collection.h"
#include "board/game_manager.h"
#include "engine/ui.h"
#include "levels/game_resume.h"
#include "scene/game_scene_parts.h"
#include "scene/panel_kit.h"

namespace zellory {

GameResume* BuildGameResume(zel::Scene& scene) { return scene.CreateObject("GameResume")->AddComponent<GameResume>(); }

void WireGameResume(zel::Scene& scene, GameResume& resume, GameManager* gm, BlockColourCollection* colours) {
  resume.Manager = gm;
  resume.Colours = colours;
  zel::GameObject* canvas = scene.CreateObject("ResumeCanvas");
  canvas->AddComponent<zel::Canvas>();
  zel::GameObject* notice = kit::Box(scene, canvas, "ResumedNotice", {0, 300}, {420, 90},
                                     zel::Color::rgb(kit::colour::kCardEdge, 0.95f), 30);
  kit::Label(scene, notice, "ResumedText", "Game resumed", {0, 0}, {400, 60}, 40, zel::Color::white(), true);
  notice->SetActive(false);
  resume.Notice = notice;
}

}  // namespace zellory
