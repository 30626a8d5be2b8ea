// The pieces BuildPanels assembles, one file each: the top bar and the menu, the end panels,
// the heart offer and shop, the settings panel and tips banner, and the sound objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace zellory {

class ConfirmPanel;
class GameManager;
class Highscore;
class SceneLoader;
class SoundManager;
class UIManager;

namespace panels {

struct Context {
  zel::Scene& scene;
  zel::GameObject* canvas;  // the canvas the panels draw on
  zel::Handle<UIManager> ui;
  zel::Handle<SceneLoader> loader;
  zel::Handle<GameManager> gm;
};

// Opens a panel alone among the switchable panels (GameManager.EnableThisPanelOnly).
std::function<void()> OpenOnly(const Context& c, zel::GameObject* panel);

// The top bar of the game view: back, menu, best score, score, diamonds, settings.
struct Hud {
  zel::GameObject* root = nullptr;
  zel::GameObject* backButton = nullptr;
  zel::GameObject* menuButton = nullptr;
  zel::GameObject* shopButton = nullptr;
  zel::GameObject* settingsButton = nullptr;
  zel::GameObject* bestValue = nullptr;  // the best-score label of the score display
};
Hud BuildHud(Context& c, zel::GameObject* hudCanvas);
struct Menu {
  zel::GameObject* root = nullptr;
  zel::GameObject* playButton = nullptr;
  zel::GameObject* settingsButton = nullptr;
  zel::GameObject* onlineButtons[4] = {};  // leaderboard, rewards, other games, share and follow
};
Menu BuildMainMenu(Context& c);
// A new game now, or after the confirm panel's yes while a game is in progress.
std::function<void()> NewGame(const Context& c, ConfirmPanel* confirm);
zel::GameObject* BuildBackPanel(Context& c, ConfirmPanel* confirm);
ConfirmPanel* BuildConfirmPanel(Context& c);

zel::GameObject* BuildLevelUpPopup(Context& c);
zel::GameObject* BuildHighscorePanel(Context& c);
zel::GameObject* BuildRevivePanel(Context& c);
zel::GameObject* BuildScorePanel(Context& c);

zel::GameObject* BuildHeartPanel(Context& c);
// What the two power-ups do, opened by their plus buttons (and the rotate panel button).
zel::GameObject* BuildBombOffer(Context& c);
zel::GameObject* BuildRotateOffer(Context& c);
zel::GameObject* BuildHeartShop(Context& c);

struct Settings {
  zel::GameObject* panel = nullptr;
  std::vector<zel::ObjRef> soundOff, vibrationOff;  // the two switches' indicators
};
Settings BuildSettingsPanel(Context& c);
zel::GameObject* BuildTipsBanner(Context& c);
zel::GameObject* BuildSettingsResetNotice(Context& c);

// The online parts (online_panels_scene.cpp).
// The top-three rows (and the player's own row) of a board, from `top` down, wired to it; the
// rows are named prefix + "FirstPlaceScore" and so on.
void BuildBoardTable(Context& c, zel::GameObject* card, Highscore& board, const std::string& prefix, float top,
                     bool ownRow);
// The name panel on the start panel, inactive until the start panel shows it.
zel::GameObject* BuildUserNamePanel(zel::Scene& scene, zel::GameObject* startPanel);
// The update panel and the version check's object "Data".
zel::GameObject* BuildUpdatePanel(Context& c);
struct OnlinePanels {
  zel::GameObject* leaderboard = nullptr;
  zel::GameObject* reward = nullptr;     // "EarnPanel"
  zel::GameObject* login = nullptr;      // share and follow
  zel::GameObject* moreGames = nullptr;
};
OnlinePanels BuildOnlinePanels(Context& c);
// A button that shares the best score.
zel::GameObject* ShareButton(Context& c, zel::GameObject* parent, const std::string& name, zel::Vec2 at,
                             zel::Vec2 size);

}  // namespace panels
}  // namespace zellory
