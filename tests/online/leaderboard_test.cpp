// The online top three against a real zellory-db: the merge of a finished game's score into the
// record (and what is written, in which order), the leaderboard panel's wait for internet, failed
// reads and writes, the access token, and many merges at once losing no entry.
#include <nlohmann/json.hpp>

#include "engine/json.h"
#include "online_fixture.h"
#include "scores/gam_data.h"
#include "scores/highscore.h"
#include "shared/game_shared.h"
#include "shared/object_stroller.h"
#include "tools/autoplay.h"

using Json = nlohmann::json;
using zellory::Calculation;
using zellory::GamData;

namespace {

const char* const kBoard =
    R"({"Highscore":900,"second_Highscore":500,"third_Highscore":100,"UserName":"A","second_UserName":"B",)"
    R"("third_UserName":"C","Player1_medal":3,"Player2_medal":1,"Player3_medal":0})";

}  // namespace

TEST(GamDataRecord, WritesItsNineMembersInTheirOrderCompactly) {
  GamData r{1000, 900, 500, "D", "A", "", 4, 3, 1};
  EXPECT_EQ(zel::Json::Write(r),
            R"({"Highscore":1000,"second_Highscore":900,"third_Highscore":500,"UserName":"D","second_UserName":"A",)"
            R"("third_UserName":"","Player1_medal":4,"Player2_medal":3,"Player3_medal":1})");
}

TEST(GamDataRecord, MergeTakesTheFirstPlaceItBeatsStrictly) {
  const GamData base{900, 500, 100, "A", "B", "C", 3, 1, 0};
  struct Case {
    int score;
    bool changed;
    GamData after;
  };
  const Case cases[] = {
      {600, true, {900, 600, 500, "A", "D", "B", 3, 4, 1}},
      {1000, true, {1000, 900, 500, "D", "A", "B", 4, 3, 1}},
      {500, false, base},  // ties the second place
      {100, false, base},  // ties the third
      {50, false, base},
      {300, true, {900, 500, 300, "A", "B", "D", 3, 1, 4}},
      {900, false, base},  // ties the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    GamData r = base;
    EXPECT_EQ(zellory::MergeScore(r, {c.score, "D", 4}), c.changed);
    EXPECT_EQ(r, c.after);
  }
  // An empty board (a missing record) takes any positive score as its first place.
  GamData empty;
  EXPECT_TRUE(zellory::MergeScore(empty, {70, "D", 4}));
  EXPECT_EQ(empty, (GamData{70, 0, 0, "D", "", "", 4, 0, 0}));
}

class Leaderboard : public zeltest::OnlineTest {
 protected:
  // Place rows as "score name medals", as the new-best panel shows them.
  std::vector<std::string> Places(const std::string& prefix) {
    std::vector<std::string> out;
    for (const char* row : {"First", "Second", "Third"}) {
      const std::string n = prefix + row;
      out.push_back(TextOf(n + "PlaceScore") + " " + TextOf(n + "PlaceName") + " " + TextOf(n + "PlaceMedals"));
    }
    return out;
  }


  // Player D with 4 gold medals finishes a game with a new best of `score`.
  void FinishWithBest(int score) {
    zel::PlayerPrefs::SetString(zellory::keys::UserName, "D");
    Calculation::Gold_M = 4;
    Calculation::score = score;
    zellory::ObjectStroller::Instance->highscorePanel->SetActive(true);
    Settle();
  }
};

TEST_F(Leaderboard, ANewBestEntersTheTopThreeWhereItBeatsAPlace) {
  struct Case {
    int score;
    int puts;
    Json stored;
    std::vector<std::string> shown;
  };
  const Json unchanged = Json::parse(kBoard);
  Json second = unchanged;
  second.update(Json{{"second_Highscore", 600}, {"second_UserName", "D"}, {"Player2_medal", 4},
                     {"third_Highscore", 500}, {"third_UserName", "B"}, {"Player3_medal", 1}});
  const Json first = Json::parse(
      R"({"Highscore":1000,"second_Highscore":900,"third_Highscore":500,"UserName":"D","second_UserName":"A",)"
      R"("third_UserName":"B","Player1_medal":4,"Player2_medal":3,"Player3_medal":1})");
  const std::vector<std::string> asRead = {"900 A 3", "500 B 1", "100 C 0"};
  const Case cases[] = {
      {600, 1, second, {"900 A 3", "600 D 4", "500 B 1"}},
      {1000, 1, first, {"1000 D 4", "900 A 3", "500 B 1"}},
      {500, 0, unchanged, asRead},
      {100, 0, unchanged, asRead},
      {50, 0, unchanged, asRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Seed("/GamData.json", kBoard);
    const int putsBefore = Requests("PUT /GamData.json");
    StartGame();
    FinishWithBest(c.score);
    EXPECT_EQ(Requests("PUT /GamData.json") - putsBefore, c.puts);
    EXPECT_EQ(Stored("/GamData.json"), c.stored);
    EXPECT_EQ(Places("Best"), c.shown);
    EXPECT_EQ(LogCount("Puted successfully"), c.puts);
  }
}

TEST_F(Leaderboard, MissingMembersReadAsEmptyAndAreWrittenAsEmptyNames) {
  Json noThirdName = Json::parse(kBoard);
  noThirdName.erase("third_UserName");
  Seed("/GamData.json", noThirdName.dump());
  StartGame();
  FinishWithBest(50);
  EXPECT_EQ(Places("Best")[2], "100  0");  // the third name shows empty
  EXPECT_EQ(Requests("PUT "), 1);           // the test's own seed only

  // The second name missing: once it moves to third it is written as the empty string.
  Json noSecondName = Json::parse(kBoard);
  noSecondName.erase("second_UserName");
  Seed("/GamData.json", noSecondName.dump());
  StartGame();
  FinishWithBest(1000);
  const Json stored = Stored("/GamData.json");
  EXPECT_EQ(stored["third_UserName"], "");
  EXPECT_EQ(stored["third_Highscore"], 500);
  EXPECT_EQ(stored.size(), 9u);

  // No record at all is an empty board.
  Direct("DELETE", "/GamData.json");
  StartGame();
  FinishWithBest(70);
  EXPECT_EQ(Stored("/GamData.json"), Json::parse(zel::Json::Write(GamData{70, 0, 0, "D", "", "", 4, 0, 0})));
}

TEST_F(Leaderboard, ThePanelWaitsForInternetPollingEveryTwoSeconds) {
  StartGame("", /*offline=*/true);
  zel::PlayerPrefs::SetInt(zellory::keys::Highscore, 700);
  zel::PlayerPrefs::SetString(zellory::keys::UserName, "D");
  Object("LeaderboardPanel")->SetActive(true);
  EXPECT_EQ(TextOf("OwnScore"), "700");  // the own row at once
  EXPECT_EQ(TextOf("OwnName"), "D");
  const float opened = zel::Time::time();
  game->RunSeconds(5);
  EXPECT_EQ(TextOf("FirstPlaceScore"), "-");  // the places keep their scene text meanwhile
  EXPECT_EQ(Requests(""), 0);
  engine().mutableConfig().forceOffline = false;
  float sent = 0;
  for (int i = 0; i < 240 && sent == 0; ++i) {
    game->RunFrames(1);
    if (engine().http().inFlight() > 0) sent = zel::Time::time() - opened;
  }
  EXPECT_NEAR(sent, 6.0f, 0.05f);  // the poll at 6 s is the first to find internet
  Settle();
  EXPECT_EQ(Stored("/GamData.json")["Highscore"], 700);
  EXPECT_EQ(TextOf("FirstPlaceScore"), "700");
  EXPECT_EQ(TextOf("FirstPlaceName"), "D");

  // Closing the panel ends a pending wait: nothing more is sent.
  engine().mutableConfig().forceOffline = true;
  Object("LeaderboardPanel")->SetActive(false);
  Object("LeaderboardPanel")->SetActive(true);
  Object("LeaderboardPanel")->SetActive(false);
  engine().mutableConfig().forceOffline = false;
  const int before = Requests("");
  game->RunSeconds(5);
  EXPECT_EQ(Requests(""), before);
}

TEST_F(Leaderboard, AFailedReadLogsTheErrorAndChangesNothing) {
  // Nobody listens on port 1: a network failure.
  StartGame("http://127.0.0.1:1");
  FinishWithBest(640);
  EXPECT_TRUE(LogHas("127.0.0.1 port 1")) << "the error text is logged";
  EXPECT_EQ(Places("Best"), (std::vector<std::string>{"- - -", "- - -", "- - -"}));

  // A database that wants a token refuses the read: an HTTP error status.
  server.reset();
  zel::db::ServerOptions locked;
  locked.token = "s3cret";
  StartServer(locked);
  Seed("/GamData.json?auth=s3cret", kBoard);
  StartGame();
  FinishWithBest(640);
  EXPECT_TRUE(LogHas("HTTP 401"));
  EXPECT_EQ(Requests("PUT /GamData.json 200"), 1);  // only the test's own seed
  EXPECT_EQ(Places("Best")[0], "- - -");

  // With the token in the settings the same merge goes through, sent as auth.
  StartGame();
  engine().mutableConfig().databaseToken = "s3cret";
  game->Load();
  FinishWithBest(640);
  EXPECT_EQ(Stored("/GamData.json?auth=s3cret")["second_Highscore"], 640);
  for (const std::string& l : engine().log().Lines()) EXPECT_EQ(l.find("s3cret"), std::string::npos) << l;
}

TEST_F(Leaderboard, AFailedWriteLogsTheErrorKeepsTheMergedPlacesShownAndIsNotRetried) {
  server.reset();
  zel::db::ServerOptions small;
  small.maxBodyBytes = 40;  // the record is larger: every write is refused
  StartServer(small);
  StartGame();
  FinishWithBest(640);
  EXPECT_TRUE(LogHas("HTTP 413"));
  EXPECT_EQ(Requests("PUT /GamData.json"), 1);
  EXPECT_EQ(Places("Best")[0], "640 D 4");
  EXPECT_EQ(Stored("/GamData.json"), Json(nullptr));
  EXPECT_EQ(zel::PlayerPrefs::GetString(zellory::keys::UserName), "D");
}

TEST_F(Leaderboard, ManyMergesAtOnceLoseNoEntry) {
  Seed("/GamData.json", kBoard);
  StartGame();
  zel::PlayerPrefs::SetString(zellory::keys::UserName, "D");
  // Six boards of six players read the same record in the same frame, then all write.
  std::vector<zellory::Highscore*> boards;
  for (int i = 0; i < 6; ++i)
    boards.push_back(game->scene().CreateObject("Board" + std::to_string(i))->AddComponent<zellory::Highscore>());
  const int scores[] = {950, 1200, 120, 700, 1100, 560};
  for (int i = 0; i < 6; ++i) boards[static_cast<size_t>(i)]->GetHighscore(scores[i]);
  Settle(20);
  // The three best of all, whichever merge wrote first.
  const Json stored = Stored("/GamData.json");
  EXPECT_EQ(stored["Highscore"], 1200);
  EXPECT_EQ(stored["second_Highscore"], 1100);
  EXPECT_EQ(stored["third_Highscore"], 950);
  EXPECT_GT(Requests("PUT /GamData.json 412"), 0) << "the merges did overlap";
}

TEST_F(Leaderboard, AGamePlayedOnlineEntersItsBestIntoTheBoard) {
  StartGame();
  zel::PlayerPrefs::SetString(zellory::keys::UserName, "Bot");
  std::vector<zellory::tools::GameResult> results;
  zellory::tools::AutoplayOptions o;
  o.games = 1;
  zellory::tools::Autoplay play(engine(), o, [&](const zellory::tools::GameResult& r) { results.push_back(r); });
  for (int i = 0; i < 60 * 600 && !play.done(); ++i) {
    play.BeforeFrame();
    engine().Frame();
    play.AfterFrame();
    if (engine().http().inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(results.size(), 1u);
  Settle();
  ASSERT_TRUE(results[0].highScore) << "a first game beats the first-run best";
  const Json stored = Stored("/GamData.json");
  EXPECT_EQ(stored["Highscore"], results[0].score);
  EXPECT_EQ(stored["UserName"], "Bot");
}
