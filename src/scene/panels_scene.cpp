// Reads like a scene file: the objects that run the interface, the top bar of the game view,
// the menu and the back-key panel, and the wiring of every panel into the registry.
#include "scene/panels_scene.h"

#include "board/game_manager.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scene/art/art.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "scores/highscore_block.h"
#include "scores/score_manager.h"
#include "shared/object_stroller.h"
#include "shell/panel.h"
#include "shell/confirm_panel.h"
#include "shell/print_text.h"
#include "shell/scene_loader.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"

namespace zellory {

namespace panels {

// The top bar's row, clear of the window's top edge (buttons, their lips and the best block).
constexpr float kTopRowY = 586;

using zel::Color;
using zel::GameObject;
using namespace kit;

// Both captures are weak references looked up when the press comes, so a press after the manager
// or the panel is gone does not touch a dead object. With a game manager the choice is left to
// EnableThisPanelOnly; without one the panel is just activated, and whatever else is open stays
// open.
std::function<void()> OpenOnly(const Context& c, GameObject* panel) {
  return [gm = c.gm, ref = zel::ObjRef(panel)] {
    if (GameManager* m = gm.get())
      m->EnableThisPanelOnly({ref});
    else if (GameObject* p = ref.get())
      p->SetActive(true);
  };
}

// Builds the bar at the 720 x 1280 reference size, then stretches it, so the coordinates below are
// reference ones and Pin keeps the buttons at their edges. Back, settings and shop get a null
// press here: BuildPanels binds them through the returned Hud once the panels they open exist.
Hud BuildHud(Context& c, GameObject* hudCanvas) {
  Hud hud;
  GameObject* bar = Node(c.scene, hudCanvas, "TopBar", {0, 0}, {720, 1280});
  Stretch(bar);
  hud.root = bar;
  // Shared look for the round buttons; each one copies it and changes the icon alone.
  const ButtonLook round{colour::kSlate, "", "", 40, 30};

  ButtonLook back = round;
  back.icon = "back";
  GameObject* backButton = MakeButton(c.scene, bar, "BackButton", {-300, kTopRowY}, {80, 80}, back, nullptr);
  // The anchor (-0.5, 0.5) is the parent's top left corner, (-360, 640) in the reference layout.
  // The button stands at (-300, 586), so it stays 60 right of that corner and 54 below it whatever
  // the window's shape.
  Pin(backButton, {-0.5f, 0.5f});
  hud.backButton = backButton;
  ButtonLook home = round;
  home.icon = "home";
  // The two lists are read at press time, not now, which is why BuildPanels can fill them after
  // this button is made.
  hud.menuButton = MakeButton(c.scene, bar, "MenuButton", {-208, kTopRowY}, {80, 80}, home, [ui = c.ui] {
    UIManager* m = ui.get();
    if (!m) return;
    // The top bar is itself in GamePlay, so this hides the button being pressed. The menu hangs on
    // another canvas and is not affected by that.
    for (const zel::ObjRef& o : m->GamePlay)
      if (o) o->SetActive(false);
    for (const zel::ObjRef& o : m->Menu)
      if (o) o->SetActive(true);
  });
  Pin(hud.menuButton, {-0.5f, 0.5f});
  ButtonLook settings = round;
  settings.icon = "settings";
  hud.settingsButton = MakeButton(c.scene, bar, "SettingsButton", {300, kTopRowY}, {80, 80}, settings, nullptr);
  Pin(hud.settingsButton, {0.5f, 0.5f});

  // Diamonds, pressable: opens the heart shop.
  ButtonLook shop{colour::kInset, "", "", 34, 32};
  hud.shopButton = MakeButton(c.scene, bar, "ShopButton", {176, kTopRowY}, {150, 68}, shop, nullptr);
  Pin(hud.shopButton, {0.5f, 0.5f});
  Picture(c.scene, hud.shopButton, "DiamondIcon", art::Diamond(), {-40, 0}, 44);
  GameObject* diamonds =
      Label(c.scene, hud.shopButton, "DiamondCount", "0", {20, 0}, {84, 56}, 32, Color::rgb(colour::kText), true);
  diamonds->AddComponent<PrintText>();

  // Best score: a block that widens with the digits of the best.
  GameObject* best = Box(c.scene, bar, "BestBlock", {0, kTopRowY + 4}, {110, 66}, Color::rgb(colour::kInset), 22);
  // Anchored to the middle of the top edge: the block's centre stays 50 below it (640 - 590) and
  // centred sideways.
  Pin(best, {0, 0.5f});
  best->AddComponent<HIghscoreBlock>()->size = {96, 108, 124, 142, 160};
  Label(c.scene, best, "BestCaption", "BEST", {0, 15}, {100, 24}, 19, Color::rgb(colour::kGold), true);
  // The label is 160 wide, equal to the widest block size above. BuildPanels hands its Text to the
  // score display.
  hud.bestValue = Label(c.scene, best, "BestScore", "0", {0, -11}, {160, 38}, 30, Color::white(), true);
  return hud;
}

// Play, settings and the online row are returned with null presses, because the panels behind them
// are built later; the other buttons act through weak handles and are complete here. The root
// takes its name from SceneLoader's constant, so the two must keep sharing it.
Menu BuildMainMenu(Context& c) {
  Menu out;
  GameObject* menu = Box(c.scene, c.canvas, SceneLoader::kMainMenuName, {0, 0}, {720, 1280},
                         Color::rgb(0x171a33), 0);
  // The menu is a plain Box with no Backdrop, so its own rectangle has to take the presses that
  // miss a button; otherwise they could reach what lies below.
  menu->GetComponent<zel::UIRect>()->raycastTarget = true;
  Stretch(menu);
  // PanelRoot would add this component, but the menu does not use it. Without it play would not
  // pause while the menu is open.
  menu->AddComponent<Panel>();
  auto* bg = Picture(c.scene, menu, "MenuBackground", art::Background(), {0, 0}, 1280);
  Stretch(bg);

  // A little logo of board cells, tilted like pieces caught mid-drop.
  const char* colours[] = {"Pink", "Yellow", "Blue", "Green", "Sky"};
  // The cells stand at x = -150, -75, 0, 75 and 150. Odd ones sit at y 488 tilted by 8, even ones
  // at 464 tilted by -6, which gives the uneven row.
  for (int i = 0; i < 5; ++i) {
    GameObject* cell =
        Picture(c.scene, menu, std::string("LogoCell") + colours[i], art::CellColour(colours[i]),
                {-150.0f + 75.0f * i, 470.0f + (i % 2 ? 18.0f : -6.0f)}, 70);
    cell->transform().localRotation = (i % 2 ? 8.0f : -6.0f);
  }
  Label(c.scene, menu, "MenuTitle", "ZELLORY", {0, 350}, {680, 130}, 104, Color::white(), true);
  Label(c.scene, menu, "MenuSubtitle", "block puzzle", {0, 272}, {600, 50}, 34, Color::rgb(colour::kSubtext));

  GameObject* best = Box(c.scene, menu, "MenuBestBlock", {0, 160}, {240, 104}, Color::rgb(colour::kInset), 30);
  best->AddComponent<HIghscoreBlock>()->size = {220, 236, 256, 276, 300};
  Label(c.scene, best, "MenuBestCaption", "BEST SCORE", {0, 26}, {240, 32}, 24, Color::rgb(colour::kGold), true);
  GameObject* bestValue = Label(c.scene, best, "MenuBestScore", "0", {0, -16}, {280, 56}, 46, Color::white(), true);
  // A ScoreManager of the menu's own, flagged for the high score and writing to this label. It is
  // separate from wiring.scores, which gets the top bar's label in BuildPanels.
  auto* bestOnly = best->AddComponent<ScoreManager>();
  bestOnly->OnlyHighcore = true;
  bestOnly->High = bestValue->GetComponent<zel::Text>();

  out.playButton =
      MakeButton(c.scene, menu, "MenuPlayButton", {0, 30}, {460, 116}, {colour::kGreen, "play", "PLAY", 52, 40}, nullptr);
  MakeButton(c.scene, menu, "ContinueButton", {0, -86}, {460, 88}, {colour::kBlue, "right", "CONTINUE", 42, 36},
             [ui = c.ui] {
               if (ui) ui->OnCLickMode();
             });
  out.settingsButton = MakeButton(c.scene, menu, "MenuSettingsButton", {0, -190}, {460, 88},
             {colour::kSlate, "settings", "SETTINGS", 42, 36}, nullptr);
  MakeButton(c.scene, menu, "ExitButton", {0, -294}, {460, 88}, {colour::kPink, "close", "EXIT", 42, 36},
             [ui = c.ui] {
               if (ui) ui->OnCLickExit();
             });
  // The second way to play, a scene of its own.
  MakeButton(c.scene, menu, "FallingModeButton", {0, -398}, {460, 88}, {colour::kOrange, "down", "FALLING", 42, 36},
             [l = c.loader] {
               if (l) l->LoadFalling();
             });
  // The online row: leaderboard, rewards, other games, share and follow (opened in BuildPanels),
  // with room between it and the buttons above and a margin under its captions.
  const char* rowNames[] = {"LeaderboardButton", "RewardsButton", "MoreGamesButton", "FollowButton"};
  const char* rowIcons[] = {"trophy", "star", "list", "share"};
  const char* rowCaptions[] = {"RANKS", "MEDALS", "GAMES", "SHARE"};
  // Centres fall at -234, -78, 78 and 234; with buttons 132 wide that leaves gaps of 24 and a row
  // from -300 to 300. The index also picks the panel in BuildPanels, so reordering these arrays
  // means reordering onlinePanels there.
  for (int i = 0; i < 4; ++i) {
    const float x = -234.0f + 156.0f * i;
    out.onlineButtons[i] = MakeButton(c.scene, menu, rowNames[i], {x, -508}, {132, 84},
                                      {colour::kSlate, rowIcons[i], "", 40, 30}, nullptr);
    Label(c.scene, menu, std::string(rowNames[i]) + "Caption", rowCaptions[i], {x, -568}, {150, 28}, 22,
          Color::rgb(colour::kSubtext), true);
  }
  // Back on the main menu quits, as a phone's back does there; on a desktop it shows as the
  // window's close control, in the corner where one looks for it.
  GameObject* close = MakeButton(c.scene, menu, "MenuBackButton", {300, 590}, {84, 84},
                                 {colour::kPink, "close", "", 40, 30}, [l = c.loader] {
                                   if (l) l->GoBack();
                                 });
  Pin(close, {0.5f, 0.5f});
  // Hidden until asked for: every load opens on the game view.
  menu->SetActive(false);
  out.root = menu;
  return out;
}

// The caller passes a context whose canvas is the back-key one. RESTART goes through NewGame, so
// its question appears on the confirm canvas, which sorts above this panel.
GameObject* BuildBackPanel(Context& c, ConfirmPanel* confirm) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "BackPanel");
  GameObject* card = Card(c.scene, root, "BackCard", {0, 0}, {560, 640}, "PAUSED");
  MakeButton(c.scene, card, "ResumeButton", {0, 110}, {420, 106}, {colour::kGreen, "play", "RESUME", 42, 36},
             Show(root, false));
  MakeButton(c.scene, card, "RestartButton", {0, -22}, {420, 106}, {colour::kBlue, "replay", "RESTART", 42, 36},
             NewGame(c, confirm));
  MakeButton(c.scene, card, "QuitButton", {0, -154}, {420, 106}, {colour::kPink, "close", "QUIT GAME", 42, 36},
             [ui = c.ui] {
               if (ui) ui->OnCLickExit();
             });
  Label(c.scene, card, "BackHint", "Press Esc again to resume", {0, -262}, {500, 40}, 26,
        Color::rgb(colour::kSubtext));
  root->SetActive(false);
  return root;
}

// The confirm panel is looked up at press time. If there is one, Ask receives the load step and
// decides when it runs; if not, the game loads at once.
std::function<void()> NewGame(const Context& c, ConfirmPanel* confirm) {
  return [l = c.loader, ask = zel::Handle<ConfirmPanel>(confirm)] {
    // Holds its own copy of the loader handle, since the confirm panel may keep this step until a
    // later press, after the outer function has returned.
    auto load = [l] {
      if (l) l->LoadGamePlay();
    };
    if (ConfirmPanel* p = ask.get())
      p->Ask(load);
    else
      load();
  };
}

// Returns the component instead of the object, because NewGame needs something to call Ask on;
// BuildPanels gets the object back through gameObject().
ConfirmPanel* BuildConfirmPanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "ConfirmPanel");
  auto* confirm = root->AddComponent<ConfirmPanel>();
  GameObject* card = Card(c.scene, root, "ConfirmCard", {0, 0}, {580, 520}, "NEW GAME?");
  Label(c.scene, card, "ConfirmText", "The game you are playing\nwill be lost.", {0, 60}, {520, 110}, 34,
        Color::rgb(colour::kSubtext));
  zel::Handle<ConfirmPanel> ref(confirm);
  MakeButton(c.scene, card, "ConfirmYesButton", {0, -72}, {420, 100}, {colour::kPink, "replay", "NEW GAME", 40, 34},
             [ref] {
               if (ref) ref->Yes();
             });
  MakeButton(c.scene, card, "ConfirmNoButton", {0, -190}, {420, 96}, {colour::kGreen, "play", "KEEP PLAYING", 34, 34},
             [ref] {
               if (ref) ref->No();
             });
  root->SetActive(false);
  return confirm;
}

}  // namespace panels

// Works in a fixed order: the objects that run the interface, the canvases, the panels, then the
// bindings between them. The pointers in wiring are optional and each is checked before its fields
// are touched.
BuiltPanels BuildPanels(zel::Scene& scene, const PanelsWiring& wiring) {
  using namespace panels;
  BuiltPanels out;

  GameObject* uiObject = scene.CreateObject("UIManager");
  auto* ui = uiObject->AddComponent<UIManager>();
  if (wiring.sound) ui->Backmusic = wiring.sound->backgroundMusic;
  GameObject* loaderObject = scene.CreateObject("SceneLoader");
  auto* loader = loaderObject->AddComponent<SceneLoader>();

  // The top bar draws under everything else of the interface (the start panel covers it too).
  GameObject* hudCanvas = scene.CreateObject("HudCanvas");
  hudCanvas->AddComponent<zel::Canvas>()->sortingOrder = -1;
  GameObject* canvas = scene.CreateObject("PanelCanvas");
  canvas->AddComponent<zel::Canvas>()->sortingOrder = 20;
  // The back-key panel, and the question it may ask, draw over every other overlay.
  GameObject* topCanvas = scene.CreateObject("BackPanelCanvas");
  // Canvases stack by sortingOrder: top bar -1, panels 20, back-key panel 50, question 60.
  topCanvas->AddComponent<zel::Canvas>()->sortingOrder = 50;
  GameObject* questionCanvas = scene.CreateObject("ConfirmCanvas");
  questionCanvas->AddComponent<zel::Canvas>()->sortingOrder = 60;

  Context c{scene, canvas, zel::Handle<UIManager>(ui), zel::Handle<SceneLoader>(loader),
            zel::Handle<GameManager>(wiring.gameManager)};

  // Back to front: what opens over something else comes later.
  Hud hud = BuildHud(c, hudCanvas);
  out.hud = hud.root;
  out.tipsBanner = BuildTipsBanner(c);
  BuildSettingsResetNotice(c);
  out.levelUpPopup = BuildLevelUpPopup(c);
  // Comes after the level-up pop-up, so it covers it, and before the shop, settings and online
  // panels, so those open over the menu.
  Menu menu = BuildMainMenu(c);
  out.mainMenu = menu.root;
  // Same handles as c on a different canvas. The confirm panel must exist before BuildBackPanel
  // and the play button's binding, which both take it; here the canvases, not the build order,
  // decide which draws on top.
  Context question{scene, questionCanvas, c.ui, c.loader, c.gm};
  ConfirmPanel* confirm = BuildConfirmPanel(question);
  out.confirmPanel = confirm->gameObject();
  Context top{scene, topCanvas, c.ui, c.loader, c.gm};
  out.backPanel = BuildBackPanel(top, confirm);
  OnPress(menu.playButton, NewGame(c, confirm));
  OnPress(hud.backButton, [ui = c.ui] {
    if (ui) ui->ToggleBackPanel();
  });
  out.heartPanel = BuildHeartPanel(c);
  out.heartShop = BuildHeartShop(c);
  out.bombPanel = BuildBombOffer(c);
  out.rotatePanel = BuildRotateOffer(c);
  out.revivePanel = BuildRevivePanel(c);
  out.scorePanel = BuildScorePanel(c);
  out.highscorePanel = BuildHighscorePanel(c);
  Settings settings = BuildSettingsPanel(c);
  out.settingsPanel = settings.panel;
  const OnlinePanels online = BuildOnlinePanels(c);
  out.leaderboardPanel = online.leaderboard;
  out.updatePanel = BuildUpdatePanel(c);
  // Must follow the order of onlineButtons: ranks, medals, games, share. Slot 2 is moreGames and
  // slot 3 login, the reverse of their order in OnlinePanels.
  GameObject* onlinePanels[] = {online.leaderboard, online.reward, online.moreGames, online.login};
  for (int i = 0; i < 4; ++i) OnPress(menu.onlineButtons[i], OpenOnly(c, onlinePanels[i]));

  if (ScoreManager* scores = wiring.scores) {
    scores->HighScoreText = hud.bestValue->GetComponent<zel::Text>();
    scores->LevelUp_Panel = out.levelUpPopup;
  }
  OnPress(hud.shopButton, OpenOnly(c, out.heartShop));
  // The top bar and the menu each have a settings button, and both open the same panel.
  for (GameObject* opener : {hud.settingsButton, menu.settingsButton})
    if (opener) OnPress(opener, OpenOnly(c, out.settingsPanel));

  if (SoundManager* sound = wiring.sound) {
    sound->MuteObj = settings.soundOff;
    sound->VibrateMuteObj = settings.vibrationOff;
  }

  // From here the top bar's menu button has something to switch: the bar and the caller's game
  // objects go off, the main menu comes on.
  ui->GamePlay.emplace_back(hud.root);
  for (const zel::ObjRef& o : wiring.gamePlay) ui->GamePlay.push_back(o);
  ui->Menu.emplace_back(out.mainMenu);
  ui->Panel = out.backPanel;

  if (ObjectStroller* registry = wiring.registry) {
    registry->highscorePanel = out.highscorePanel;
    registry->RevivePanel = out.revivePanel;
    registry->scorePanel = out.scorePanel;
    // Assignment replaces any earlier list with these five, and the loop below adds the four
    // online panels, nine in all. A new panel meant to close when another opens belongs here; the
    // end panels have fields of their own.
    registry->Panels = {zel::ObjRef(out.backPanel), zel::ObjRef(out.heartShop), zel::ObjRef(out.settingsPanel),
                        zel::ObjRef(out.bombPanel), zel::ObjRef(out.rotatePanel)};
    for (GameObject* p : onlinePanels) registry->Panels.emplace_back(p);
  }
  if (wiring.gameManager) wiring.gameManager->HeartPanel = out.heartPanel;
  return out;
}

}  // namespace zellory
