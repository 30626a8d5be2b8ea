// Reads like a scene file: the online parts of the interface. The leaderboard panel (top three
// and the player's own row), the same table inside the new-best panel, the player-name panel on
// the start panel, the update panel with the version check's object, the reward panel, the
// share-and-follow panel, the other-games panel, and the share buttons.
#include <string>

#include "board/game_manager.h"
#include "engine/animation.h"
#include "engine/ui.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "scores/data.h"
#include "scores/high_score_panel.h"
#include "scores/highscore.h"
#include "scores/username_panel.h"
#include "shell/ad_manager.h"
#include "shell/earn_panel.h"
#include "shell/login_panel.h"
#include "shell/more_games.h"

namespace zellory::panels {

using zel::Color;
using zel::GameObject;
using namespace kit;

namespace {

// Takes the Text off an object made by Label, so a component can keep hold of the text itself
// rather than of its object.
zel::Handle<zel::Text> TextOf(GameObject* o) { return zel::Handle<zel::Text>(o->GetComponent<zel::Text>()); }

}  // namespace

// Builds the three place rows inside the card and stores their text handles in the board's fields,
// row by row. The prefix goes in front of the place rows' object names, which keeps them apart
// when the table is built for a second panel; the own row's names carry no prefix. The top value
// is the centre of the first row, measured from the card's centre.
void BuildBoardTable(Context& c, GameObject* card, Highscore& board, const std::string& prefix, float top, bool ownRow) {
  const char* medals[] = {"gold", "silver", "bronze"};
  const char* rows[] = {"First", "Second", "Third"};
  // These arrays run parallel to the row names: entry i points at the fields of place i + 1. They
  // hold addresses of the board's own handles, so the loop can fill fields whose names follow no
  // common pattern. A change of order here must be made in all of them.
  zel::Handle<zel::Text>* scores[] = {&board._Highscore, &board.second_Highscore, &board.third_Highscore};
  zel::Handle<zel::Text>* names[] = {&board.UserName, &board.second_UserName, &board.third_UserName};
  zel::Handle<zel::Text>* counts[] = {&board.Player1_medal, &board.Player2_medal, &board.Player3_medal};
  const float step = 74;
  for (int i = 0; i < 3; ++i) {
    const std::string n = prefix + rows[i];
    // Rows are 64 high and 74 apart, which leaves a gap of 10. With a top of 90, as on the
    // leaderboard, their centres fall at 90, 16 and -58.
    GameObject* row = Box(c.scene, card, n + "PlaceRow", {0, top - step * i}, {520, 64}, Color::rgb(colour::kInset), 22);
    Picture(c.scene, row, n + "PlaceMedal", art::Medal(medals[i]), {-226, 0}, 50);
    GameObject* name = Label(c.scene, row, n + "PlaceName", "-", {-70, 0}, {220, 50}, 30, Color::white(), true);
    // Left alignment lets names of different lengths start at the same x. The box runs from -180
    // to 40, clear of the medal, which ends at -201, and of the score box, which starts at 45.
    name->GetComponent<zel::Text>()->align = zel::TextAlign::Left;
    *names[i] = TextOf(name);
    *scores[i] = TextOf(Label(c.scene, row, n + "PlaceScore", "-", {120, 0}, {150, 50}, 34,
                              Color::rgb(colour::kGold), true));
    Picture(c.scene, row, n + "PlaceGoldIcon", art::Medal("gold"), {206, 0}, 30);
    *counts[i] = TextOf(Label(c.scene, row, n + "PlaceMedals", "-", {236, 0}, {50, 40}, 24,
                              Color::rgb(colour::kSubtext), true));
  }
  // Without the own row the board's Your_ fields are left as they were, so code that uses them has
  // to cope with handles this function did not set.
  if (!ownRow) return;
  // The extra 20 sets the player's row apart from the top three: with a top of 90 its centre lies
  // at 90 - 222 - 20 = -152.
  GameObject* own = Box(c.scene, card, "OwnRow", {0, top - step * 3 - 20}, {520, 70}, Color::rgb(colour::kSlate), 24);
  Label(c.scene, own, "OwnCaption", "YOU", {-226, 0}, {70, 40}, 24, Color::rgb(colour::kSubtext), true);
  GameObject* name = Label(c.scene, own, "OwnName", "", {-70, 0}, {220, 50}, 30, Color::white(), true);
  name->GetComponent<zel::Text>()->align = zel::TextAlign::Left;
  board.Your_UserName = TextOf(name);
  board.Your_Highscore = TextOf(Label(c.scene, own, "OwnScore", "0", {120, 0}, {150, 50}, 34,
                                      Color::rgb(colour::kGold), true));
  Picture(c.scene, own, "OwnGoldIcon", art::Medal("gold"), {206, 0}, 30);
  board.Your_medal = TextOf(Label(c.scene, own, "OwnMedals", "0", {236, 0}, {50, 40}, 24,
                                  Color::rgb(colour::kSubtext), true));
}

// Puts the Highscore component on the root, and the refresh component on the card below it. The
// table is built after both, because it writes its text handles into the board. The panel is
// returned hidden; whoever opens it activates the root.
GameObject* BuildLeaderboardPanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "LeaderboardPanel");
  auto* board = root->AddComponent<Highscore>();
  GameObject* card = Card(c.scene, root, "LeaderboardCard", {0, 0}, {600, 760}, "LEADERBOARD", colour::kGold);
  // Opening the card refreshes the board (the card is the panel's child the refresh sits on).
  card->AddComponent<HIghscore_Panel>();
  CardCloseButton(c.scene, card, root, "CloseLeaderboardButton", {236, 312});
  Picture(c.scene, card, "LeaderboardTrophy", art::Icon("trophy"), {0, 200}, 90, Color::rgb(colour::kGold));
  BuildBoardTable(c, card, *board, "", 90, /*ownRow=*/true);
  MakeButton(c.scene, card, "LeaderboardShareButton", {0, -292}, {360, 96}, {colour::kBlue, "share", "SHARE", 40, 34},
             Call(c.gm, &GameManager::ShareText));
  root->SetActive(false);
  return root;
}

// Builds the name entry as a child of the start panel and hands the UsernamePanel component the
// three things it works with: the input field, the save button's wrapper and the error box.
GameObject* BuildUserNamePanel(zel::Scene& scene, GameObject* startPanel) {
  // Above the first start's tips banner, which is pinned to the window's bottom edge.
  GameObject* panel = Box(scene, startPanel, "UserNamePanel", {0, -412}, {620, 250}, Color::rgb(colour::kCard, 0.96f), 36);
  // The panel takes touches itself, so a tap beside the field or the button does not fall through
  // to the start panel behind it.
  panel->GetComponent<zel::UIRect>()->raycastTarget = true;
  auto* names = panel->AddComponent<UsernamePanel>();
  Label(scene, panel, "UserNameCaption", "YOUR NAME FOR THE LEADERBOARD", {0, 88}, {580, 40}, 26,
        Color::rgb(colour::kGold), true);
  GameObject* field = Box(scene, panel, "UserNameInput", {-70, 10}, {380, 84}, Color::rgb(0xf4f5ff), 24);
  auto* input = field->AddComponent<zel::InputField>();
  input->placeholder = "Tap to type";
  // The field's box is nearly white, so its text gets a dark colour instead of the white used on
  // the other labels here.
  auto* look = field->AddComponent<zel::Text>();
  look->fontSize = 40;
  look->color = Color::rgb(0x1c2045);
  look->bold = true;
  names->UserName = input;
  // The callbacks hold a handle, not the raw pointer: if the component is gone by the time text
  // changes, get() gives null and the change is dropped.
  const zel::Handle<UsernamePanel> ref(names);
  input->onValueChanged = [ref](const std::string& v) {
    if (UsernamePanel* p = ref.get()) p->OnchangeValue(v);
  };
  // The button and its lip come and go together.
  GameObject* save = Node(scene, panel, "SaveName", {200, 10}, {170, 84});
  // The position is {0, 0} because the wrapper already stands at {200, 10}; repeating the offset
  // here would move the button twice.
  MakeButton(scene, save, "SaveNameButton", {0, 0}, {170, 84}, {colour::kGreen, "", "SAVE", 38, 28},
             Call(ref, &UsernamePanel::OnClicksave));
  names->button = save;
  GameObject* error = Box(scene, panel, "NameError", {0, -84}, {460, 50}, Color::rgb(colour::kPink), 24);
  Label(scene, error, "NameErrorText", "", {0, 0}, {440, 44}, 28, Color::white(), true);
  auto* pop = error->AddComponent<zel::Animator>();
  pop->states = {art::Pulse("pop")};
  pop->defaultState = "pop";
  error->SetActive(false);
  names->Error = error;
  // The start panel shows it at its creation; it hides itself when a name is stored.
  panel->SetActive(false);
  return panel;
}

// Builds the update card and the object that drives it, then gives that object the panel, the
// version text and the skip button.
GameObject* BuildUpdatePanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "UpdatePanel", 0.75f);
  GameObject* card = Card(c.scene, root, "UpdateCard", {0, 0}, {560, 560}, "UPDATE");
  Picture(c.scene, card, "UpdateStar", art::Star(), {0, 110}, 110);
  GameObject* text = Label(c.scene, card, "VersionText", "", {0, 10}, {520, 60}, 40, Color::white(), true);
  // The Data component sits on an object of its own, outside the panel. The panel is hidden at the
  // end of this function, and a component placed on it would be hidden along with it.
  GameObject* checker = c.scene.CreateObject("Data");
  auto* data = checker->AddComponent<Data>();
  data->UpdatePanel = root;
  data->versionText = TextOf(text);
  const zel::Handle<Data> ref(data);
  MakeButton(c.scene, card, "UpdateButton", {0, -100}, {400, 100}, {colour::kGreen, "right", "UPDATE", 42, 34},
             Call(ref, &Data::OnclickUpdate));
  // This card has no close button in its corner; LATER does that job by hiding the root. The
  // wrapper holds the button and its lip, so switching the wrapper through skipButton switches
  // both.
  GameObject* skip = Node(c.scene, card, "SkipUpdate", {0, -210}, {400, 88});
  MakeButton(c.scene, skip, "SkipUpdateButton", {0, 0}, {400, 88}, {colour::kSlate, "", "LATER", 36, 30},
             Show(root, false));
  data->skipButton = skip;
  root->SetActive(false);
  return root;
}

// Builds one row for each entry of a small offer table: a button, a medal, the reward text and a
// visited marker. A further offer needs a new table entry along with a click method and a marker
// field in Earn_Panel.
GameObject* BuildRewardPanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "EarnPanel");
  auto* earn = root->AddComponent<Earn_Panel>();
  GameObject* card = Card(c.scene, root, "EarnCard", {0, 0}, {600, 640}, "FREE MEDALS", colour::kGold);
  CardCloseButton(c.scene, card, root, "CloseEarnButton", {236, 252});
  Label(c.scene, card, "EarnHint", "Visit us and earn gold medals", {0, 150}, {540, 44}, 28,
        Color::rgb(colour::kSubtext), true);
  const zel::Handle<Earn_Panel> ref(earn);
  struct Offer {
    const char* name;
    const char* label;
    const char* reward;
    float y;
    unsigned colour;
    // Pointers to members let a plain table say which method a row calls and which field receives
    // its marker; both are applied to the panel's component in the loop.
    void (Earn_Panel::*click)();
    zel::ObjRef Earn_Panel::*marker;
  };
  // The reward is label text only: the click method receives no amount, so editing it here changes
  // what is shown and nothing else. The buttons are 110 high and 150 apart, which leaves 40
  // between them.
  const Offer offers[] = {{"SocialButton", "SOCIAL PAGE", "+5", 40, colour::kBlue, &Earn_Panel::OnClickFB, &Earn_Panel::FB},
                          {"VideoButton", "VIDEO CHANNEL", "+10", -110, colour::kPink, &Earn_Panel::OnClickU2B,
                           &Earn_Panel::Y2b}};
  for (const Offer& o : offers) {
    // Shifted 40 to the left, the button ends at x = 160, which leaves room for the medal starting
    // at 184.
    GameObject* b = MakeButton(c.scene, card, o.name, {-40, o.y}, {400, 110}, {o.colour, "", o.label, 36, 34},
                               Call(ref, o.click));
    Picture(c.scene, card, std::string(o.name) + "Medal", art::Medal("gold"), {216, o.y}, 64);
    Label(c.scene, card, std::string(o.name) + "Reward", o.reward, {216, o.y - 46}, {90, 36}, 28,
          Color::rgb(colour::kGold), true);
    // The visited marker: a tick badge on the button's corner.
    GameObject* marker = Box(c.scene, b, std::string(o.name) + "Visited", {178, 38}, {44, 44}, Color::rgb(colour::kGreen), 22);
    Label(c.scene, marker, std::string(o.name) + "VisitedMark", "OK", {0, 0}, {44, 30}, 20, Color::white(), true);
    marker->SetActive(false);
    // Writes the marker into the field the row names, FB for the first offer and Y2b for the
    // second. Swapped entries would tie a marker to the wrong offer.
    earn->*(o.marker) = marker;
  }
  root->SetActive(false);
  return root;
}

// The three buttons are 106 high with centres 130 apart, so 24 stays free between them. Their
// clicks go to the LoginPanel on the root through a handle.
GameObject* BuildLoginPanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "LoginPanel");
  auto* login = root->AddComponent<LoginPanel>();
  GameObject* card = Card(c.scene, root, "LoginCard", {0, 0}, {560, 620}, "SHARE & FOLLOW");
  CardCloseButton(c.scene, card, root, "CloseLoginButton", {216, 242});
  const zel::Handle<LoginPanel> ref(login);
  MakeButton(c.scene, card, "ShareScoreButton", {0, 110}, {420, 106}, {colour::kGreen, "share", "SHARE SCORE", 36, 34},
             Call(ref, &LoginPanel::OnClickShare));
  MakeButton(c.scene, card, "FollowSocialButton", {0, -20}, {420, 106}, {colour::kBlue, "", "SOCIAL PAGE", 38, 34},
             Call(ref, &LoginPanel::OnClickFB));
  MakeButton(c.scene, card, "FollowVideoButton", {0, -150}, {420, 106}, {colour::kPink, "", "VIDEO CHANNEL", 38, 34},
             Call(ref, &LoginPanel::OnClickU2B));
  root->SetActive(false);
  return root;
}

GameObject* BuildMoreGamesPanel(Context& c) {
  GameObject* root = PanelRoot(c.scene, c.canvas, "MoreGamesPanel");
  auto* games = root->AddComponent<MoreGames>();
  GameObject* card = Card(c.scene, root, "MoreGamesCard", {0, 0}, {560, 700}, "MORE GAMES");
  CardCloseButton(c.scene, card, root, "CloseMoreGamesButton", {216, 282});
  const zel::Handle<MoreGames> ref(games);
  // Method i and colour i belong to button i + 1, so both arrays and the loop bound must change
  // together.
  void (MoreGames::*ops[4])() = {&MoreGames::OnClickGame1, &MoreGames::OnClickGame2, &MoreGames::OnClickGame3,
                                 &MoreGames::OnClickGame4};
  const unsigned colours[4] = {colour::kBlue, colour::kGreen, colour::kOrange, colour::kPink};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // The centres come out at 150, 30, -90 and -210; with a height of 100 that leaves 20 between
    // buttons.
    MakeButton(c.scene, card, "Game" + n + "Button", {0, 150.0f - 120.0f * i}, {420, 100},
               {colours[i], "play", "GAME " + n, 38, 34}, Call(ref, ops[i]));
  }
  root->SetActive(false);
  return root;
}

// Creates the ad manager's object first, then four panels, which come back hidden. The name and
// update panels are not made here; they have builders of their own.
OnlinePanels BuildOnlinePanels(Context& c) {
  OnlinePanels out;
  c.scene.CreateObject("AdManager")->AddComponent<AdManager>();
  out.leaderboard = BuildLeaderboardPanel(c);
  out.reward = BuildRewardPanel(c);
  out.login = BuildLoginPanel(c);
  out.moreGames = BuildMoreGamesPanel(c);
  return out;
}

// Gives the same look and action as the leaderboard's share button, with the parent, place and
// size left to the caller. The icon scales with the height, so a low button gets a small one.
GameObject* ShareButton(Context& c, GameObject* parent, const std::string& name, zel::Vec2 at, zel::Vec2 size) {
  return MakeButton(c.scene, parent, name, at, size, {colour::kBlue, "share", "SHARE", 36, 32},
                    Call(c.gm, &GameManager::ShareText));
}

}  // namespace zellory::panels
