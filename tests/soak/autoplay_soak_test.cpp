// The soak: hundreds of whole games played by the autoplay through the real pointer path, on the
// real game scene, with the board's invariants checked after every frame. Every game must end by
// the game's own rules (no game stuck, none running past its limit). Seeds and step are fixed, so
// a failure comes back on every run of the same test. The step is coarser than the program's
// 1/60 s so the soak stays within minutes under the sanitizers; the game's timed calls run in due
// order whatever the step.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "tools/autoplay.h"
#include "tools/frame_watch.h"
#include "tools/game_driver.h"

namespace {

constexpr int kGames = 50;
constexpr float kStep = 1.0f / 20;

class AutoplaySoak : public ::testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(AutoplaySoak, EveryGameEndsByTheRulesAndNoInvariantBreaks) {
  zellory::GameDriver::Options o;
  o.seed = GetParam();
  o.load = false;
  zellory::GameDriver game(o);
  game.platform().SetStep(kStep);
  game.engine().SetBuildDrawList(false);  // nobody looks at the picture
  game.engine().mutableConfig().forceOffline = true;  // as the program's autoplay runs
  std::ostringstream broken;
  zellory::tools::FrameWatch watch(game.engine(), broken);
  zellory::tools::AutoplayOptions ao;
  ao.games = kGames;
  ao.seed = GetParam();
  zellory::tools::Autoplay play(game.engine(), ao, nullptr);
  game.Load();
  while (!play.done() && !watch.broken()) {
    play.BeforeFrame();
    game.RunFrames(1);
    play.AfterFrame();
  }
  watch.Check();
  EXPECT_FALSE(watch.broken()) << broken.str();
  ASSERT_EQ(play.results().size(), static_cast<size_t>(kGames));
  for (const auto& r : play.results()) EXPECT_FALSE(zellory::tools::EndedBadly(r)) << zellory::tools::GameResultLine(r);
  std::cout << zellory::tools::SummaryLine(play.results(), GetParam()) << std::endl;
}

// Four runs of 50 games: 200 in all, balanced over the cores ctest is given.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, AutoplaySoak, ::testing::Values(1u, 2u, 3u, 4u));
