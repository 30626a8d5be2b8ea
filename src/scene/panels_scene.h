// The interface of the game scene beyond the board and the score: the top bar (back, menu, best
// score, diamonds, settings), the menu (root "MainMenu"), the back-key panel, the end panels (high
// score, revive offer, score), the heart offer and shop, the level-up pop-up, the tips banner, the
// settings-reset notice, the settings panel, and the objects that run them (UIManager, SceneLoader).
#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace zel {
class Scene;
}

namespace zellory {

class GameManager;
class ObjectStroller;
class ScoreManager;
class SoundManager;

struct PanelsWiring {
  GameManager* gameManager = nullptr;  // receives HeartPanel
  ObjectStroller* registry = nullptr;  // receives the end panels and the switchable Panels
  SoundManager* sound = nullptr;       // receives the switches' indicators
  ScoreManager* scores = nullptr;      // the score display: gets the best label and the pop-up
  std::vector<zel::ObjRef> gamePlay;   // objects of the game view besides the top bar
};

struct BuiltPanels {
  zel::GameObject* hud = nullptr;
  zel::GameObject* mainMenu = nullptr;
  zel::GameObject* backPanel = nullptr;
  zel::GameObject* confirmPanel = nullptr;
  zel::GameObject* highscorePanel = nullptr;
  zel::GameObject* revivePanel = nullptr;
  zel::GameObject* scorePanel = nullptr;
  zel::GameObject* heartPanel = nullptr;
  zel::GameObject* heartShop = nullptr;
  zel::GameObject* bombPanel = nullptr;    // the power-ups' offer panels
  zel::GameObject* rotatePanel = nullptr;
  zel::GameObject* levelUpPopup = nullptr;
  zel::GameObject* tipsBanner = nullptr;
  zel::GameObject* settingsPanel = nullptr;
  zel::GameObject* leaderboardPanel = nullptr;
  zel::GameObject* updatePanel = nullptr;
};

BuiltPanels BuildPanels(zel::Scene& scene, const PanelsWiring& wiring);

}  // namespace zellory
