// Carrying a game on over a start of the program: the game scene on a headless engine with its
// settings in a temporary folder, stopped as a quit stops it (or killed) and started again.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "levels/game_resume.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"
#include "levels/star_effect.h"
#include "rules/bomb.h"
#include "rules/countdown_bombs.h"
#include "shared/game_shared.h"
#include "support/temp_dir.h"
#include "tools/game_driver.h"

using zellory::BlockDrag;
using zellory::Calculation;
using zellory::GameDriver;
using zellory::GameManager;
namespace keys = zellory::keys;

namespace {

// What a player sees of a game: every board position with its colour (or its bomb's count), the
// slots and the counters.
struct Seen {
  // Being sorted by position, the map makes two looks agree even when the cells were recorded in a
  // different order.
  std::map<std::pair<int, int>, std::string> board;
  std::vector<std::string> slots;  // "index rot put"
  int score = 0, moves = 0, numOfMoves = 0, cleared = 0, stars = 0;
  bool operator==(const Seen&) const = default;
};

// Takes the state from the static counters, the two parallel board lists and the slots. It must be
// called while the program runs, so the tests look before they stop it.
Seen Look(GameDriver& game) {
  Seen s;
  for (size_t i = 0; i < Calculation::isReserved.size(); ++i) {
    const zel::GameObject* cell = Calculation::isReservedBlock[i].get();
    const std::pair<int, int> at{static_cast<int>(Calculation::isReserved[i].x), static_cast<int>(Calculation::isReserved[i].y)};
    std::string what = "?";
    // The bomb is asked for first, so a bomb shows its count rather than a colour. A missing cell,
    // or one with neither component, stays "?".
    if (const auto* bomb = cell ? cell->GetComponent<zellory::Bomb>() : nullptr)
      what = "bomb " + std::to_string(bomb->Moves);
    else if (const auto* b = cell ? cell->GetComponent<zellory::Block>() : nullptr)
      what = (b->sprite ? b->sprite->name : "") + (zellory::CarriesStar(cell) ? " star" : "");
    s.board[at] = what;
  }
  for (int k = 1; k <= 3; ++k) {
    BlockDrag* slot = game.Slot(k);
    // Slots are numbered from 1 and the tags from 0, hence k - 1.
    const int32_t* index = Calculation::SlotIndexForTag(Calculation::kSlotTags[k - 1]);
    s.slots.push_back(std::to_string(*index) + " " + std::to_string(slot ? slot->rot : -1) + " " +
                      (slot && slot->IsPut ? "put" : "held"));
  }
  s.score = Calculation::score;
  s.moves = Calculation::Moves;
  s.numOfMoves = Calculation::NumOfMoves;
  s.cleared = Calculation::TotalDestroyedBlock;
  if (GameManager* gm = GameManager::Instance.get()) s.stars = gm->StarsCollected();
  return s;
}

// Turns everything seen into one line of text. The tests compare these lines rather than the
// structs, so a failure prints both states in full.
std::string Describe(const Seen& s) {
  std::string out = "score " + std::to_string(s.score) + " moves " + std::to_string(s.moves) + " drops " +
                    std::to_string(s.numOfMoves) + " cleared " + std::to_string(s.cleared) + " stars " +
                    std::to_string(s.stars) + "; slots";
  for (const std::string& slot : s.slots) out += " [" + slot + "]";
  out += "; board";
  for (const auto& [at, what] : s.board)
    out += " (" + std::to_string(at.first) + "," + std::to_string(at.second) + ")=" + what;
  return out;
}

// Starts and stops the program any number of times on one settings folder. The folder is declared
// before the game, so on teardown the game is destroyed first and the folder after it.
class Resume : public ::testing::Test {
 protected:
  zeltest::TempDir dir;
  std::unique_ptr<GameDriver> game;

  // A start of the program on the test's settings folder.
  void StartProgram() {
    GameDriver::Options o;
    o.dataDir = dir.path();
    // Stop the running program before calling this: assigning here would build the new driver
    // while the old one still lives. The single frame afterwards lets the scene start, and with it
    // a kept game resume.
    game = std::make_unique<GameDriver>(o);
    game->RunFrames(1);
  }
  // The program stops as a quit stops it: the quit steps run and the settings are written.
  void StopProgram() {
    // The shutdown has to come before the reset, since the engine belongs to the driver. Pointers
    // into the scene are of no use afterwards.
    game->engine().Shutdown();
    game.reset();
  }
  GameManager& gm() { return *GameManager::Instance.get(); }
  bool Shown(const char* name) {
    // False stands both for an object that does not exist and for one hidden by itself or by a
    // parent.
    zel::GameObject* o = game->scene().Find(name);
    return o && o->activeInHierarchy();
  }
  bool Logged(const std::string& start) {
    for (const std::string& line : game->engine().log().Lines())
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }
  // A fresh game on an empty board with three known pieces.
  void NewGame(const std::string& a = "Block_4sq", const std::string& b = "Block_1", const std::string& c = "Block_3h") {
    StartProgram();
    game->StartGame();
    // The pieces have known sizes and are not turned. With the defaults, dropping slot 1 scores 4
    // and slot 2 scores 1, which the scores expected below are built on.
    game->FillSlot(1, a, 0);
    game->FillSlot(2, b, 0);
    game->FillSlot(3, c, 0);
    game->RunFrames(1);
  }
  // The kept game as raw text, read from the running program's settings and not from the file.
  std::string Kept() { return zel::PlayerPrefs::GetString(keys::SavedGame); }
};

TEST_F(Resume, TheGameGoesOnAfterARestartAtEveryMoment) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and act only through the driver
    // they are given.
    void (*play)(GameDriver&);
  };
  const Case cases[] = {
      {"mid set: one drop, two pieces held",
       [](GameDriver& g) { g.DragSlotTo(1, 3, -2); }},
      {"turned piece held, two drops",
       [](GameDriver& g) {
         // The rotation of 1 must come back as well; Look writes it into the slot's text.
         g.FillSlot(3, "Block_3h", 1);
         g.DragSlotTo(1, 1, -1);
         g.DragSlotTo(2, 8, -8);
       }},
      {"after the third drop: a fresh set of three",
       [](GameDriver& g) {
         g.DragSlotTo(1, 1, -1);
         g.DragSlotTo(2, 8, -8);
         g.DragSlotTo(3, 4, -6);
       }},
      {"a cleared row",
       [](GameDriver& g) {
         // Seven cells fill the bottom row up to x = 7, and the single piece at (8, -8) completes
         // it.
         for (int x = 1; x <= 7; ++x) g.PlaceCell(x, -8);
         g.DragSlotTo(2, 8, -8);
       }},
      {"countdown bombs counted down",
       [](GameDriver& g) {
         // Look records each bomb's remaining count, so a restart that reset the counts would be
         // noticed.
         zellory::PlaceCountdownBomb(6, -6, 5);
         zellory::PlaceCountdownBomb(2, -7, 3);
         g.RunFrames(1);
         g.DragSlotTo(1, 1, -1);
         g.DragSlotTo(3, 4, -3);
       }},
      {"a level with a star collected and one still on the board",
       [](GameDriver& g) {
         // Three stars are asked for and only one gets collected, so the level stays unfinished. A
         // won level would leave no record to resume.
         zellory::LevelCreater::Instance->AmountOfStar = 3;
         for (int x = 1; x <= 7; ++x) {
           zel::GameObject* c = g.PlaceCell(x, -8);
           // This star lies in the row that the drop clears; the one at (5, -3) is outside it and
           // stays.
           if (x == 1) zellory::PutStarOn(c);
         }
         zellory::PutStarOn(g.PlaceCell(5, -3));
         g.DragSlotTo(2, 8, -8);
         g.RunSeconds(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    // With the key removed, a record found after the play can only come from the play itself.
    zel::PlayerPrefs::DeleteKey(keys::SavedGame);
    c.play(*game);
    // The record is written once a drop has settled, so the test waits before it looks.
    game->RunSeconds(1);
    const Seen before = Look(*game);
    ASSERT_FALSE(Kept().empty()) << "a settled drop keeps the game";
    StopProgram();

    StartProgram();
    EXPECT_TRUE(zellory::GameResume::resumed);
    EXPECT_TRUE(Logged("Game resumed"));
    EXPECT_FALSE(Shown("StartPanel")) << "a kept game needs no start";
    EXPECT_TRUE(Shown("ResumedNotice"));
    EXPECT_EQ(Describe(Look(*game)), Describe(before));
    // Runs just past the notice's time, so the second comparison also covers whatever the scene
    // does in its first moments.
    game->RunSeconds(zellory::GameResume::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(Shown("ResumedNotice")) << "the notice shows for a moment";
    EXPECT_FALSE(game->Building()) << "the kept board is not built over";
    EXPECT_EQ(Describe(Look(*game)), Describe(before)) << "nothing moved while the notice showed";
    StopProgram();
    // The next case must begin with a new game, and a record left in the folder would be resumed
    // instead. The folder is made again because the next start uses the same path.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
  }
}

TEST_F(Resume, TheResumedGamePlaysOnAndKeepsEachNewDrop) {
  NewGame();
  game->DragSlotTo(1, 3, -2);
  game->RunSeconds(1);
  StopProgram();
  StartProgram();
  ASSERT_TRUE(zellory::GameResume::resumed);
  game->DragSlotTo(2, 8, -8);
  game->RunSeconds(1);
  // Four for the square from before the restart and one for the single piece: the score carries on
  // and does not begin again at 0.
  EXPECT_EQ(Calculation::score, 5);
  EXPECT_EQ(Calculation::Moves, 2);
  // This second restart checks that a drop made in a resumed game is kept too, not just those of
  // the first run.
  const Seen before = Look(*game);
  StopProgram();
  StartProgram();
  EXPECT_EQ(Describe(Look(*game)), Describe(before));
  game->DragSlotTo(3, 1, -5);
  game->RunSeconds(1);
  EXPECT_EQ(Calculation::Moves, 0) << "the third drop of the kept set refills all three";
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(game->Slot(k)->currentBlock.empty()) << "slot " << k;
}

TEST_F(Resume, AKeptScoreShowsAtOnceAndEarnsNoMedalTwice) {
  NewGame();
  // Set before the drop, so that the record written after it holds 1180 + 4 = 1184.
  Calculation::score = 1180;
  game->DragSlotTo(1, 3, -2);
  game->RunSeconds(3);
  StopProgram();
  StartProgram();
  ASSERT_TRUE(zellory::GameResume::resumed);
  zel::GameObject* label = game->scene().Find("ScoreLabel");
  ASSERT_NE(label, nullptr);
  // Read after the first frame, so a label that counted up from 0 would fail here.
  EXPECT_EQ(label->GetComponent<zel::Text>()->text, "1184");
  // The medal counts are taken after the restart; three more seconds of play must add nothing to
  // them.
  const int goldNow = Calculation::Gold_M, silverNow = Calculation::silver_M, bronzeNow = Calculation::Brown_M;
  game->RunSeconds(3);
  EXPECT_EQ(Calculation::Gold_M, goldNow);
  EXPECT_EQ(Calculation::silver_M, silverNow);
  EXPECT_EQ(Calculation::Brown_M, bronzeNow) << "the milestones of the kept score were passed in its first run";
}

TEST_F(Resume, AGameThatEndsIsWonOrIsBegunAgainLeavesNoRecord) {
  struct Case {
    const char* name;
    // Ends the game in a way that must delete the record while the program is still running.
    void (*end)(GameDriver&);
  };
  const Case cases[] = {
      {"game over", [](GameDriver&) { GameManager::Instance->OnGameOver(); }},
      {"level won", [](GameDriver&) { GameManager::Instance->OnWIn(); }},
      {"the scene loaded again (restart, play again, menu)", [](GameDriver& g) { g.Load(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    game->DragSlotTo(1, 3, -2);
    game->RunSeconds(1);
    ASSERT_FALSE(Kept().empty());
    c.end(*game);
    game->RunSeconds(1);
    EXPECT_FALSE(zel::PlayerPrefs::HasKey(keys::SavedGame));
    EXPECT_FALSE(zellory::GameResume::resumed);
    StopProgram();
    // A second start proves that the quit did not write the record back.
    StartProgram();
    EXPECT_FALSE(zellory::GameResume::resumed);
    EXPECT_TRUE(Shown("StartPanel")) << "a new game starts as always";
    StopProgram();
  }
}

TEST_F(Resume, ABadRecordIsSetAsideAndANewGameStartsWithTheRecordsKept) {
  // A real record to spoil.
  NewGame();
  // The bomb gives the record an entry under "bombs" and the drop gives it entries under "cells".
  // The cases below change the first of each, so both must exist.
  zellory::PlaceCountdownBomb(6, -6, 5);
  game->RunFrames(1);
  game->DragSlotTo(1, 3, -2);
  game->RunSeconds(1);
  // Parsed while the program still runs, because the settings are read through it.
  const zel::JsonValue good = zel::JsonValue::parse(Kept());
  StopProgram();

  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each case changes its own copy of the good record, so that just the one fault named is in it.
  auto spoil = [&](void (*f)(zel::JsonValue&)) {
    zel::JsonValue r = good;
    f(r);
    return r.dump();
  };
  // The wrong values lie just past the limits: x = 9 on columns 1 to 8, y = 0 above rows -1 to -8.
  // Level 500 passes the range check and is refused as locked, while level 1 already fails the
  // range. The last text must appear in the log line.
  const Case cases[] = {
      {"not JSON", "{\"version\":1,\"cells\":[", "not a readable record"},
      {"not a record", "[1,2,3]", "not a readable record"},
      {"another version", spoil([](zel::JsonValue& r) { r["version"] = 2; }), "version 2"},
      {"no version", spoil([](zel::JsonValue& r) { r.erase("version"); }), "\"version\""},
      {"a cell off the board", spoil([](zel::JsonValue& r) { r["cells"][0]["x"] = 9; }), "\"x\" is out of range"},
      {"a cell above the board", spoil([](zel::JsonValue& r) { r["cells"][0]["y"] = 0; }), "\"y\" is out of range"},
      {"a position twice", spoil([](zel::JsonValue& r) { r["cells"].push_back(r["cells"][0]); }), "taken twice"},
      {"a bomb on a cell", spoil([](zel::JsonValue& r) {
         // The bomb moves onto the first cell's place, so the clash is between two lists and not
         // within one.
         r["bombs"][0]["x"] = r["cells"][0]["x"];
         r["bombs"][0]["y"] = r["cells"][0]["y"];
       }), "taken twice"},
      {"a bomb gone off", spoil([](zel::JsonValue& r) { r["bombs"][0]["count"] = 0; }), "\"count\" is out of range"},
      {"a template out of range", spoil([](zel::JsonValue& r) { r["slots"][1]["template"] = 999; }),
       "\"template\" is out of range"},
      {"a rotation out of range", spoil([](zel::JsonValue& r) { r["slots"][1]["rot"] = 4; }), "\"rot\" is out of range"},
      {"two slots", spoil([](zel::JsonValue& r) { r["slots"].erase(2); }), "not three slots"},
      {"a negative score", spoil([](zel::JsonValue& r) { r["score"] = -5; }), "\"score\" is out of range"},
      {"a score as text", spoil([](zel::JsonValue& r) { r["score"] = "12"; }), "\"score\" is missing"},
      {"an unknown colour", spoil([](zel::JsonValue& r) { r["cells"][0]["colour"] = "Plaid"; }), "unknown cell colour"},
      {"a level not unlocked", spoil([](zel::JsonValue& r) { r["level"] = 500; }), "level 500 is not unlocked"},
      {"a tutorial level", spoil([](zel::JsonValue& r) { r["level"] = 1; }), "\"level\" is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    // Stands for the player's lasting records, which must outlive a refused game.
    zel::PlayerPrefs::SetInt(keys::Highscore, 777);
    zel::PlayerPrefs::SetString(keys::SavedGame, c.text);
    // The quit writes the planted text to the settings file; the start after it is the one being
    // tested.
    StopProgram();

    StartProgram();
    EXPECT_FALSE(zellory::GameResume::resumed);
    EXPECT_TRUE(Logged(std::string("Saved game set aside (")));
    // The prefix and the reason must stand in the same log line, so a reason logged elsewhere does
    // not count.
    bool reasonLogged = false;
    for (const std::string& line : game->engine().log().Lines())
      reasonLogged = reasonLogged || (line.rfind("Saved game set aside", 0) == 0 && line.find(c.reason) != std::string::npos);
    EXPECT_TRUE(reasonLogged) << "the reason names " << c.reason;
    EXPECT_TRUE(Shown("StartPanel")) << "a fresh game starts";
    EXPECT_FALSE(zel::PlayerPrefs::HasKey(keys::SavedGame));
    EXPECT_EQ(zel::PlayerPrefs::GetString(keys::SavedGameSetAside), c.text) << "kept aside, not lost";
    EXPECT_EQ(zel::PlayerPrefs::GetInt(keys::Highscore), 777);
    // Nothing of a refused record may reach the game, not even the fields that were still good.
    EXPECT_EQ(Calculation::score, 0);
    game->StartLevel();
    EXPECT_FALSE(Calculation::isReserved.empty()) << "the level board is built as for any new game";
    StopProgram();
  }
}

// A second process plays and is killed between two drops; the next start carries on from the
// last drop that had settled.
TEST_F(Resume, AKilledGameResumesAfterTheLastSettledDrop) {
  // The child sends one byte through this pipe once its first drop has settled and the next piece
  // is in hand.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must never return from this block. It would go on into the parent's checks and, on
  // leaving the test, clean up the folder the parent still needs. So it ends by _exit, which runs
  // no destructors, or by the kill.
  if (child == 0) {
    close(ready[0]);
    NewGame();
    game->DragSlotTo(1, 3, -2);
    game->RunSeconds(1);
    game->HoldSlotAt(2, 8, -8);  // the next drop is in the player's hand
    const char go = 'k';
    if (write(ready[1], &go, 1) != 1) _exit(1);
    // Frames keep running so that the settings get written and the kill lands in the middle of
    // play.
    for (;;) game->RunFrames(1);
  }
  // With the parent's write end closed, the read below returns 0 if the child dies early;
  // otherwise it would wait for ever.
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  // The settings are written after the frame that changed them; the kill waits for the file.
  for (int i = 0; i < 1000 && zeltest::ReadFile(dir / "prefs.json").find(keys::SavedGame) == std::string::npos; ++i)
    usleep(10000);
  // SIGKILL cannot be caught, so none of the quit steps run. The wait before it gives up after
  // 1000 sleeps of 10 ms, about ten seconds.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so that two programs never use the folder at once.
  waitpid(child, &status, 0);
  // True only for a death by signal, so a child that left through _exit(1) fails the test.
  ASSERT_TRUE(WIFSIGNALED(status));

  StartProgram();
  ASSERT_TRUE(zellory::GameResume::resumed);
  // The settled square alone counts: four points and one move. The piece held over the board adds
  // nothing.
  EXPECT_EQ(Calculation::score, 4);
  EXPECT_EQ(Calculation::Moves, 1);
  // The first string is y = -1, so the square dropped at (3, -2) shows in the second and third
  // strings, at x = 3 and 4.
  EXPECT_EQ(game->BoardPicture(), (std::vector<std::string>{"........", "..##....", "..##....", "........", "........",
                                                             "........", "........", "........"}));
  EXPECT_TRUE(game->Slot(1)->IsPut);
  EXPECT_FALSE(game->Slot(2)->IsPut);
  EXPECT_FALSE(game->Slot(2)->currentBlock.empty()) << "the piece in hand is back in its slot";
}

}  // namespace
