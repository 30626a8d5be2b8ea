// Replays: a scripted game recorded through the scenario runner plays back to the same final
// state; a replay that is tampered with ends differently and says where; and the comparison of two
// dumps names the first value that differs.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.h"
#include "scene/game_scene.h"
#include "support/temp_dir.h"
#include "tools/replay_player.h"
#include "tools/scenario_runner.h"

namespace {

// The seed fixes the game's random choices, and only it stands before "load", because a recording
// begins with the first load. The last drag takes from slot 1 a second time, so the recording
// reaches past the first use of each slot.
const char* kGame =
    "seed 5\n"
    "load\n"
    "tap PlayButton\n"
    "wait 1.2\n"
    "drag 1 1 -1\n"
    "drag 2 1 -5\n"
    "drag 3 5 -1\n"
    "wait 0.5\n"
    "drag 1 5 -5\n"
    "dump\n";

// A replay carries input and settings but no scenes, so the player has to be given the same scene
// 0 that the recorded game ran in.
zellory::tools::ReplayOptions GameScene() {
  zellory::tools::ReplayOptions o;
  o.registerScenes = [](zel::Engine& e) { e.RegisterScene(0, zellory::BuildGameScene); };
  return o;
}

}  // namespace

TEST(ReplayRoundTrip, ARecordedScriptedGameReplaysToTheSameStateAndATamperedOneDoesNot) {
  zeltest::TempDir dir;
  zeltest::WriteFile(dir / "game.zs", kGame);
  zellory::tools::ScenarioOptions so;
  so.config.forceOffline = true;
  // Giving a path is what makes the runner record; the replay is read back from there once the
  // script has ended.
  so.recordPath = dir / "game.zreplay";
  std::ostringstream out, err;
  ASSERT_EQ(zellory::tools::RunScenarioFile(dir / "game.zs", so, out, err), 0) << err.str();
  const std::string recorded = zeltest::ReadFile(dir / "game.zreplay");
  // The substring below relies on this line being there: without it, find would return npos and
  // the offset would point at the wrong text.
  ASSERT_NE(recorded.find("\nfinal {"), std::string::npos) << recorded;

  std::ostringstream replayed, replayErr;
  EXPECT_EQ(zellory::tools::PlayReplayFile(dir / "game.zreplay", GameScene(), replayed, replayErr), 0) << replayErr.str();
  EXPECT_NE(replayed.str().find("\"score\":"), std::string::npos);
  // "\nfinal " is 7 characters long, so the text starts at the opening brace and runs to the end
  // of the file, its line end included. The replay's output has to match all of that.
  const std::string finalLine = recorded.substr(recorded.find("\nfinal ") + 7);
  EXPECT_EQ(replayed.str(), finalLine) << "the replay prints the recorded final state";

  // One pointer event moved: the game goes another way, and the replay says how.
  std::string tampered = recorded;
  // The inner search finds the first press, the tap on PlayButton, and starting one character
  // later finds the second, which begins the first drag.
  const size_t down = tampered.find("event down", tampered.find("event down") + 1);
  ASSERT_NE(down, std::string::npos);
  // Replaces the line up to its newline, so the file stays well formed and playback fails on the
  // outcome, with 1, and not on reading.
  tampered.replace(down, tampered.find('\n', down) - down, "event down 700 1270");
  zeltest::WriteFile(dir / "tampered.zreplay", tampered);
  std::ostringstream out2, err2;
  EXPECT_EQ(zellory::tools::PlayReplayFile(dir / "tampered.zreplay", GameScene(), out2, err2), 1);
  EXPECT_NE(err2.str().find("ended differently from the recording"), std::string::npos) << err2.str();
}

TEST(ReplayRoundTrip, RecordingRefusesWhatOnlyAScriptCanDo) {
  zeltest::TempDir dir;
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"load\nslot 1 Block_1 0\n", "line 2: \"slot 1 Block_1 0\" cannot be recorded"},
      {"load\nprefs int Level 3\n", "line 2: \"prefs int Level 3\" cannot be recorded"},
      {"load\nload\n", "line 2: \"load\" cannot be recorded"},
      {"wait 1\nload\n", "line 1: nothing is recorded before the first load"},
  };
  for (const Case& c : cases) {
    zeltest::WriteFile(dir / "s.zs", c.script);
    zellory::tools::ScenarioOptions so;
    so.recordPath = dir / "s.zreplay";
    std::ostringstream out, err;
    // The code 2 marks a script refused for recording, where a finished run gives 0. Slots and
    // settings changed directly by a script are not input events, so a replay could not repeat
    // them.
    EXPECT_EQ(zellory::tools::RunScenarioFile(dir / "s.zs", so, out, err), 2) << c.script;
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << c.script << " gave: " << err.str();
  }
}

TEST(ReplayRoundTrip, TheFirstDifferenceOfTwoDumpsIsNamed) {
  struct Case {
    const char* recorded;
    const char* replayed;
    const char* diff;
  } cases[] = {
      {R"({"score":3,"board":["P.",".."]})", R"({"score":3,"board":["P.",".."]})", ""},
      {R"({"score":3,"time":1.5})", R"({"score":4,"time":2})", "score: recorded 3, replayed 4"},
      {R"({"board":["P.",".."]})", R"({"board":["P.","Y."]})", "board.1: recorded \"..\", replayed \"Y.\""},
      {R"({"log":["a"]})", R"({"log":["a","b"]})", "log: recorded 1 entries, replayed 2"},
      {R"({"slots":[{"rot":1}]})", R"({"slots":[{}]})", "slots.0.rot: recorded 1, missing in the replay"},
      {R"({})", R"({"stars":2})", "stars: missing in the recording, replayed 2"},
  };
  // Equal dumps give an empty text. Otherwise only the first difference is named, by its dotted
  // path: with score and time both changed, score alone is reported. Lists of unequal length are
  // reported as a whole by their entry counts.
  for (const Case& c : cases) EXPECT_EQ(zellory::tools::FirstDifference(c.recorded, c.replayed), c.diff) << c.recorded;
}
