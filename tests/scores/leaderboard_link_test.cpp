// The record panels and the online leaderboard's seam: a registered leaderboard receives the
// finished game's score and refresh requests; once it is gone the panels keep to the local
// records.
#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "scores/high_score_panel.h"
#include "scores/leaderboard_link.h"
#include "shared/object_stroller.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

// Stands in the place the online leaderboard behaviour will take, recording what reaches it.
class RecordingLeaderboard : public zel::Behaviour, public zellory::LeaderboardLink {
  ZEL_COMPONENT(RecordingLeaderboard)
 public:
  std::vector<int> merged;
  int refreshed = 0;
  void Awake() override { Register(this); }
  void MergeScore(int score) override { merged.push_back(score); }
  void UpdateScore() override { ++refreshed; }
};

}  // namespace

class LeaderboardSeam : public GameTest {};

TEST_F(LeaderboardSeam, ARegisteredLeaderboardGetsTheScoreAndTheRefresh) {
  game->StartGame();
  zel::GameObject* boardPanel = game->scene().CreateObject("LeaderboardPanel");
  auto* board = boardPanel->AddComponent<RecordingLeaderboard>();
  zel::GameObject* rows = game->scene().CreateObject("Rows", boardPanel);
  rows->SetActive(false);
  rows->AddComponent<zellory::HIghscore_Panel>();
  ASSERT_EQ(zellory::LeaderboardLink::Registered(), board);

  rows->SetActive(true);
  EXPECT_EQ(board->refreshed, 1);
  board->MergeScore(640);

  // The new-best panel carries a board of its own, registered as the panel opens and so before
  // the panel hands over the finished game's score.
  Calculation::score = 640;
  zel::GameObject* best = zellory::ObjectStroller::Instance->highscorePanel.get();
  best->SetActive(true);
  EXPECT_EQ(zellory::LeaderboardLink::Registered(), zellory::LeaderboardLink::On(best));
  EXPECT_EQ(board->merged, std::vector<int>{640});  // the other board got nothing more
}

TEST_F(LeaderboardSeam, AGoneLeaderboardIsNeverReachedAndTheLocalRecordsStillChange) {
  game->StartGame();
  zel::GameObject* boardPanel = game->scene().CreateObject("LeaderboardPanel");
  boardPanel->AddComponent<RecordingLeaderboard>();
  zel::Destroy(boardPanel);
  game->RunFrames(1);
  EXPECT_EQ(zellory::LeaderboardLink::Registered(), nullptr);

  Calculation::score = 320;
  zellory::ObjectStroller::Instance->highscorePanel->SetActive(true);
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore2"), 320);
  // A reload leaves no stale registration either.
  game->Load();
  EXPECT_EQ(zellory::LeaderboardLink::Registered(), nullptr);
}
