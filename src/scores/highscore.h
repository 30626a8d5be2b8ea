// Highscore: the online top-three board. It reads the shared record, merges the player's score,
// name and gold-medal count into it when the score earns a place, writes it back, and shows the
// three places beside the player's own row. Writes are conditional on the record being unchanged
// since it was read (its ETag), and a write refused because another merge came first is merged
// again into the record that refusal carries, a few times at most, so overlapping merges lose no
// entry. A broken answer shows what can be read of it and is never written over.
#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "scores/gam_data.h"
#include "scores/leaderboard_link.h"

namespace zellory {

class Highscore : public zel::Behaviour, public LeaderboardLink {
  ZEL_COMPONENT(Highscore)
 public:
  static zel::Handle<Highscore> Instance;
  static constexpr float kOfflinePollSeconds = 2.0f;
  // Writes of one merge, the first included; each refusal after the first costs another.
  static constexpr int kMaxWriteAttempts = 8;
  static constexpr const char* kPath = "/GamData.json";

  zel::Handle<zel::Text> _Highscore, second_Highscore, third_Highscore;
  zel::Handle<zel::Text> UserName, second_UserName, third_UserName;
  zel::Handle<zel::Text> Player1_medal, Player2_medal, Player3_medal;
  zel::Handle<zel::Text> Your_Highscore, Your_UserName, Your_medal;

  void OnEnable() override;
  // LeaderboardLink: the high-score panel's merge, and the leaderboard panel's refresh.
  void MergeScore(int score) override { GetHighscore(score); }
  void UpdateScore() override;

  zel::Routine OnOffline();
  zel::Routine Get_Data(int32_t score);
  zel::Routine Put_Data(GamData record, std::string etag, BoardEntry entry);
  void GetHighscore(int32_t score);
  void GetHighscore() { GetHighscore(score); }

 private:
  void FillOwnRow();
  void Show(const GamDataAnswer& answer);
  void ShowRecord(const GamData& record);
  std::string DataURL;
  int32_t score = 0;
};

}  // namespace zellory
