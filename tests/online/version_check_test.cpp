// The version check against a real zellory-db: the update panel opens only for a newer published
// version, without its skip button when the update is mandatory, once per run of the app.
#include "online_fixture.h"
#include "scores/data.h"

namespace {

class VersionCheck : public zeltest::OnlineTest {
 protected:
  void StartWithVersion(const std::string& own) {
    StartGame();  // the first load has checked already; this run starts over with our version
    engine().mutableConfig().version = own;
    zellory::Data::ResetRun();
    game->Load();
    Settle();
  }
  bool PanelShown() { return Object("UpdatePanel")->activeSelf(); }
  bool SkipShown() { return Object("SkipUpdate")->activeSelf(); }
};

}  // namespace

TEST_F(VersionCheck, ANewerVersionOpensThePanelAndAMandatoryOneHidesSkip) {
  struct Case {
    const char* own;
    const char* record;
    bool panel, skip;
    const char* text;
  };
  const Case cases[] = {
      {"1.4", R"({"game_version":1.5,"Is_Important":false})", true, true, "New version : 1.5"},
      {"1.4", R"({"game_version":1.5,"Is_Important":true})", true, false, "New version : 1.5"},
      {"1.5", R"({"game_version":1.5,"Is_Important":true})", false, true, ""},
      {"1.6", R"({"game_version":1.5})", false, true, ""},
      {"1.4", R"({"game_version":2,"extra":"ignored"})", true, true, "New version : 2"},
      {"1.4", R"({"Is_Important":true})", false, true, ""},  // no version reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " " + c.record);
    Seed("/OtherData.json", c.record);
    StartWithVersion(c.own);
    EXPECT_EQ(PanelShown(), c.panel);
    EXPECT_EQ(SkipShown(), c.skip);
    EXPECT_EQ(TextOf("VersionText"), c.text);
    if (c.panel) {
      EXPECT_EQ(LogCount(c.text), 1);
    }
  }
  // The update button opens the update link; skipping closes the panel.
  Seed("/OtherData.json", R"({"game_version":1.5})");
  StartWithVersion("1.4");
  engine().mutableConfig().links["updateLink"] = "https://example.org/zellory/update";
  ASSERT_TRUE(game->ClickObject("UpdateButton"));
  EXPECT_EQ(game->platform().openedLinks(), std::vector<std::string>{"https://example.org/zellory/update"});
  ASSERT_TRUE(game->ClickObject("SkipUpdateButton"));
  EXPECT_FALSE(PanelShown());
}

TEST_F(VersionCheck, OneCheckPerRunOfTheApp) {
  Seed("/OtherData.json", R"({"game_version":1.5})");
  StartWithVersion("1.4");
  const int reads = Requests("GET /OtherData.json");
  EXPECT_EQ(reads, 2);  // the first load's check and this run's
  game->Load();
  Settle();
  game->Load();
  Settle();
  EXPECT_EQ(Requests("GET /OtherData.json"), reads);
  EXPECT_FALSE(PanelShown());  // a reload does not bring the panel back
}

TEST_F(VersionCheck, FailuresAndOddVersionsOnlyLog) {
  struct Case {
    const char* own;
    const char* record;  // null: nothing stored
    const char* logged;
  };
  const Case cases[] = {
      {"1.4", nullptr, "Error! the version record could not be read"},
      {"1.4", R"({"game_version":"1.5"})", "Error! the version record could not be read"},
      {"1.4", R"([1.5])", "Error! the version record could not be read"},
      {"1.4.2", R"({"game_version":1.5})", "is not a plain decimal number"},
      {"v1", R"({"game_version":1.5})", "is not a plain decimal number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    if (c.record) {
      Seed("/OtherData.json", c.record);
    } else {
      Direct("DELETE", "/OtherData.json");
    }
    StartWithVersion(c.own);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(LogHas(c.logged));
  }
  // No internet at start: no check, and a later load with internet tries again.
  StartGame("", /*offline=*/true);
  zellory::Data::ResetRun();
  game->Load();
  Settle();
  EXPECT_FALSE(zellory::Data::checkStarted());
  engine().mutableConfig().forceOffline = false;
  game->Load();
  Settle();
  EXPECT_TRUE(zellory::Data::checkStarted());
  // A database that is not there: "Error! " and the error text.
  StartGame("http://127.0.0.1:1");
  zellory::Data::ResetRun();
  game->Load();
  Settle();
  EXPECT_TRUE(LogHas("Error! Failed to connect"));
}

TEST(VersionNumbers, PlainDecimalsOnly) {
  EXPECT_EQ(zellory::Data::ParseVersion("1.4"), 1.4f);
  EXPECT_EQ(zellory::Data::ParseVersion("2"), 2.0f);
  for (const char* bad : {"", ".", "1.", ".5", "1.4.2", "1,4", "-1", "1e3", " 1.4", "nan"})
    EXPECT_FALSE(zellory::Data::ParseVersion(bad).has_value()) << bad;
  EXPECT_EQ(zellory::Data::ShortestText(1.5f), "1.5");
  EXPECT_EQ(zellory::Data::ShortestText(1.4f), "1.4");
  EXPECT_EQ(zellory::Data::ShortestText(2.0f), "2");
}
