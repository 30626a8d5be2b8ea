// Sharing the best score through the recorded bridge layer (on the desktop: the clipboard and a
// notice), the reward panel's medals and markers, and every outbound link button.
#include "board/game_fixture.h"
#include "engine/app_services.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

// Each link gets an address that ends in its own key, so the address a press opens shows which
// config entry the button used. The tests press buttons or call ShareText, then read the outcome
// from the recorded bridge calls, the clipboard, the opened links and the stored preferences.
class ShareAndLinks : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto& links = game->engine().mutableConfig().links;
    for (const char* name : {"storePage", "developerPage", "socialPage", "videoChannel", "game1", "game2", "game3",
                             "game4", "updateLink"})
      links[name] = std::string("https://example.org/zellory/") + name;
  }
  // Returns the first live object with that name, or null. Callers use the result unchecked, so
  // the name must exist in the scene.
  zel::GameObject* Object(const std::string& name) {
    zel::GameObject* found = nullptr;
    game->scene().ForEach([&](zel::GameObject* o) {
      if (!found && o->name == name && !o->destroyed()) found = o;
    });
    return found;
  }
  const std::vector<zel::BridgeCall>& Calls() { return game->engine().bridgeCalls(); }
};

// Writes each call as one line, so a whole sequence is compared at once: target
// "android.content.Intent", method "GetStatic" and argument "ACTION_SEND" give
// "android.content.Intent GetStatic [ACTION_SEND]".
std::vector<std::string> Flat(const std::vector<zel::BridgeCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) {
    std::string line = c.target + " " + c.method;
    for (const auto& a : c.args) line += " [" + a + "]";
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST_F(ShareAndLinks, ShareBuildsTheIntentInOrderAndCopiesTheTextOnTheDesktop) {
  zel::PlayerPrefs::SetInt(zellory::keys::Highscore, 250);
  const std::string text = "Let's Play Zellory: \nMy Highscore: '250':\nhttps://example.org/zellory/storePage";
  gm().ShareText();
  // The list is exact: an extra, missing or reordered call fails. The # numbers follow objects
  // across classes in the order they are obtained: #1 is the new intent, #2 the current activity
  // and #3 the chooser, which startActivity receives in place of #1.
  EXPECT_EQ(Flat(Calls()), (std::vector<std::string>{
                               "android.content.Intent#1 new",
                               "android.content.Intent GetStatic [ACTION_SEND]",
                               "android.content.Intent#1 setAction [android.intent.action.SEND]",
                               "android.content.Intent#1 setType [text/plain]",
                               "android.content.Intent GetStatic [EXTRA_SUBJECT]",
                               "android.content.Intent#1 putExtra [android.intent.extra.SUBJECT] [I am in Love with this game]",
                               "android.content.Intent GetStatic [EXTRA_TEXT]",
                               "android.content.Intent#1 putExtra [android.intent.extra.TEXT] [" + text + "]",
                               "engine currentActivity",
                               "android.content.Intent createChooser [android.content.Intent#1] [Share Zellory]",
                               "android.app.Activity#2 startActivity [android.content.Intent#3]",
                           }));
  EXPECT_EQ(game->platform().clipboard(), text);
  EXPECT_EQ(game->engine().notice(), "Copied to the clipboard");
  game->RunSeconds(2.1f);
  EXPECT_EQ(game->engine().notice(), "");
}

TEST_F(ShareAndLinks, ASecondPressWhileTheShareIsInProgressDoesNothing) {
  gm().ShareText();
  // Kept as a number because Calls() returns a reference to the list that later shares add to; a
  // second full share must bring it to exactly twice this.
  const size_t one = Calls().size();
  EXPECT_TRUE(gm().sharing());
  gm().ShareText();  // same frame: the routine has not resumed yet
  EXPECT_EQ(Calls().size(), one);
  game->RunFrames(2);
  EXPECT_FALSE(gm().sharing());  // the app has the focus: the share is over
  gm().ShareText();
  EXPECT_EQ(Calls().size(), 2 * one);
  // While the focus is away the share waits; it ends when the player comes back.
  game->RunFrames(2);
  // The last field is the focus state. No frame runs between queueing this and ShareText, so the
  // share begins before the loss of focus is handled. Three frames then pass, one more than ended
  // the share above, so a share still in progress is waiting for focus.
  game->engine().QueueEvent({zel::InputEvent::Type::Focus, {}, zel::Key::None, "", false});
  gm().ShareText();
  game->RunFrames(3);
  EXPECT_TRUE(gm().sharing());
  game->engine().QueueEvent({zel::InputEvent::Type::Focus, {}, zel::Key::None, "", true});
  game->RunFrames(2);
  EXPECT_FALSE(gm().sharing());
}

TEST_F(ShareAndLinks, AfterAReloadTheShareButtonStillWorksAndANeverPlayedBestIsZero) {
  game->StartGame();
  game->RunSeconds(3.5f);
  game->Load();  // a fresh scene has seen no focus event
  game->RunSeconds(2.5f);  // the start panel starts play by itself on a reload
  // Set after the play above, so that nothing stored during it can change the score in the shared
  // text.
  zel::PlayerPrefs::SetInt(zellory::keys::Highscore, 0);  // never played (the first-run best aside)
  ASSERT_TRUE(game->ClickObject("MenuButton"));
  ASSERT_TRUE(game->ClickObject("FollowButton"));
  ASSERT_TRUE(game->ClickObject("ShareScoreButton"));
  // Two frames are enough to end the share only if a new scene counts as focused until an event
  // says otherwise.
  game->RunFrames(2);
  EXPECT_FALSE(gm().sharing());
  EXPECT_NE(game->platform().clipboard().find("My Highscore: '0':"), std::string::npos) << game->platform().clipboard();
}

TEST_F(ShareAndLinks, TheRewardPanelGrantsMedalsOnEveryPressAndMarksVisits) {
  Object("EarnPanel")->SetActive(true);
  EXPECT_FALSE(Object("SocialButtonVisited")->activeSelf());
  EXPECT_FALSE(Object("VideoButtonVisited")->activeSelf());
  // Gold_M is static, so the test measures gains from this starting value instead of assuming
  // zero.
  const int gold = Calculation::Gold_M;
  ASSERT_TRUE(game->ClickObject("SocialButton"));
  EXPECT_EQ(Calculation::Gold_M, gold + 5);
  EXPECT_TRUE(Object("SocialButtonVisited")->activeSelf());
  EXPECT_FALSE(Object("VideoButtonVisited")->activeSelf());
  EXPECT_TRUE(zel::PlayerPrefs::HasKey(zellory::keys::Fackbook));
  ASSERT_TRUE(game->ClickObject("VideoButton"));
  EXPECT_EQ(Calculation::Gold_M, gold + 15);
  EXPECT_TRUE(Object("VideoButtonVisited")->activeSelf());
  // A repeat press on a marked button still pays: 5 for social, 10 for video and 5 again make 20.
  ASSERT_TRUE(game->ClickObject("SocialButton"));
  EXPECT_EQ(Calculation::Gold_M, gold + 20);
  EXPECT_EQ(game->platform().openedLinks(),
            (std::vector<std::string>{"https://example.org/zellory/socialPage", "https://example.org/zellory/videoChannel",
                                      "https://example.org/zellory/socialPage"}));
  // The markers come from the stored visits each time the panel opens.
  game->Load();
  // Looked up again because Load built a new scene; the markers can now come only from the
  // preferences.
  Object("EarnPanel")->SetActive(true);
  EXPECT_TRUE(Object("SocialButtonVisited")->activeSelf());
  EXPECT_TRUE(Object("VideoButtonVisited")->activeSelf());
}

TEST_F(ShareAndLinks, EveryLinkButtonOpensItsOwnLinkAndOnlyWebLinksOpen) {
  struct Case {
    const char* panel;
    const char* button;
    const char* link;
  };
  const Case cases[] = {
      {"SettingsPanel", "RateButton", "storePage"},          {"SettingsPanel", "DeveloperButton", "developerPage"},
      {"MoreGamesPanel", "Game1Button", "game1"},            {"MoreGamesPanel", "Game2Button", "game2"},
      {"MoreGamesPanel", "Game3Button", "game3"},            {"MoreGamesPanel", "Game4Button", "game4"},
      {"LoginPanel", "FollowSocialButton", "socialPage"},    {"LoginPanel", "FollowVideoButton", "videoChannel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Object(c.panel)->SetActive(true);
    const size_t before = game->platform().openedLinks().size();
    ASSERT_TRUE(game->ClickObject(c.button));
    // Asserted before back() is read, so the address compared below is the one this press added
    // and not one left by an earlier case.
    ASSERT_EQ(game->platform().openedLinks().size(), before + 1);
    EXPECT_EQ(game->platform().openedLinks().back(), std::string("https://example.org/zellory/") + c.link);
    Object(c.panel)->SetActive(false);
  }
  // A link that is not http or https is refused, never handed on.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://x.org/a b", ""}) {
    // Changed while the game runs, so the button has to read its link at the press. The https
    // entry with a space shows that the scheme alone is not enough. The click itself must still
    // succeed; only the count of opened links stays the same.
    game->engine().mutableConfig().links["game1"] = bad;
    Object("MoreGamesPanel")->SetActive(true);
    const size_t before = game->platform().openedLinks().size();
    ASSERT_TRUE(game->ClickObject("Game1Button"));
    EXPECT_EQ(game->platform().openedLinks().size(), before) << bad;
  }
}
