// The frame watch on the real game: a board record broken between two frames is reported before
// the next frame runs, on the error stream, with the frame after which it broke; a game played by
// the rules breaks nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "board/calculation.h"
#include "tools/frame_watch.h"
#include "tools/game_driver.h"

TEST(FrameWatch, ABrokenRecordIsReportedAtTheNextFrameAndAGameByTheRulesIsNot) {
  zellory::GameDriver game;
  std::ostringstream err;
  zellory::tools::FrameWatch watch(game.engine(), err);
  game.StartGame();
  game.FillSlot(1, "Block_4sq", 0);
  game.DragSlotTo(1, 1, -1);
  watch.Check();
  ASSERT_FALSE(watch.broken()) << err.str();
  ASSERT_EQ(zellory::Calculation::isReserved.size(), 4u);

  const uint64_t frame = game.engine().frameCount();
  zellory::Calculation::isReserved[2] = zellory::Calculation::isReserved[0];  // two cells claim one place
  game.RunFrames(1);
  ASSERT_TRUE(watch.broken());
  EXPECT_NE(err.str().find("invariant broken after frame " + std::to_string(frame)), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("recorded twice"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("stands at"), std::string::npos) << err.str();
  game.RunFrames(3);
  EXPECT_EQ(err.str().find("invariant broken", 1), std::string::npos) << "reported once: " << err.str();
}
