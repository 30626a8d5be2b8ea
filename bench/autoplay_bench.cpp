// Autoplay speed, headless, as `zellory --headless --autoplay` runs it (fixed 1/60 s step, board
// invariants checked every frame, no drawing): frames per second of a game in progress, and whole
// games per second with the frames they take. The second also runs at the soak's coarser step.
#include <benchmark/benchmark.h>

#include <sstream>

#include "tools/autoplay.h"
#include "tools/frame_watch.h"
#include "tools/game_driver.h"

namespace {

struct Run {
  explicit Run(float step, uint64_t seed = 1) : game(Options(seed)), watch(game.engine(), broken) {
    game.platform().SetStep(step);
    game.engine().SetBuildDrawList(false);
    game.engine().mutableConfig().forceOffline = true;
  }
  static zellory::GameDriver::Options Options(uint64_t seed) {
    zellory::GameDriver::Options o;
    o.seed = seed;
    o.load = false;
    return o;
  }
  // Plays until the autoplay is done; returns the frames it took.
  uint64_t Play(zellory::tools::Autoplay& play) {
    const uint64_t start = game.engine().frameCount();
    while (!play.done() && !watch.broken()) {
      play.BeforeFrame();
      game.RunFrames(1);
      play.AfterFrame();
    }
    return game.engine().frameCount() - start;
  }

  zellory::GameDriver game;
  std::ostringstream broken;
  zellory::tools::FrameWatch watch;
};

// Frames of a game that is being played: drags, drops, clears and refills, but no reloads.
void BM_AutoplayFrames(benchmark::State& state) {
  Run run(1.0f / 60);
  zellory::tools::AutoplayOptions o;
  o.games = 1000000;  // never done within the measurement
  zellory::tools::Autoplay play(run.game.engine(), o, nullptr);
  run.game.Load();
  uint64_t frames = 0;
  for (auto _ : state) {
    play.BeforeFrame();
    run.game.RunFrames(1);
    play.AfterFrame();
    ++frames;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  if (run.watch.broken()) state.SkipWithError(run.broken.str().c_str());
}
BENCHMARK(BM_AutoplayFrames)->Unit(benchmark::kMicrosecond);

// Whole games, each from the load to the end panel and "play again", ten per iteration.
void BM_AutoplayGames(benchmark::State& state) {
  const float step = 1.0f / static_cast<float>(state.range(0));
  constexpr int kGames = 10;
  uint64_t frames = 0, games = 0, seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    Run run(step, seed++);
    zellory::tools::AutoplayOptions o;
    o.games = kGames;
    zellory::tools::Autoplay play(run.game.engine(), o, nullptr);
    state.ResumeTiming();
    run.game.Load();
    frames += run.Play(play);
    games += play.results().size();
    if (run.watch.broken()) state.SkipWithError(run.broken.str().c_str());
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(games ? games : 1));
}
BENCHMARK(BM_AutoplayGames)->Arg(60)->Arg(20)->ArgName("fps")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
