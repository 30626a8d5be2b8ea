// Autoplay speed, headless, as `zellory --headless --autoplay` runs it (fixed 1/60 s step, board
// invariants checked every frame, no drawing): frames per second of a game in progress, and whole
// games per second with the frames they take (also at the soak's coarser step, and from a fresh
// start at a level the long run spends many games on). The third plays 1,000 games in a row: the
// slowest frames (99th percentile), whether memory stays flat from the 100th game to the last,
// and the rate of its first and last 100 games.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "shared/game_shared.h"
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

// Whole games, each from the load to the end panel and "play again", ten per iteration, at a
// frame rate (the program's 60 and the soak's coarser 20) from a fresh start at a level (0: the
// first). Level 46 is where the 1,000-game run spends many of its games (it reaches it near its
// 400th and ends near 53). A late level costs more a frame than an early one (a fuller board, fit
// tests that fail, the search for a piece that fits), which is why the long run's rate is below
// the first games': set beside its last 100 games, this shows whether the long run also leaves
// anything behind that slows it.
void BM_AutoplayGames(benchmark::State& state) {
  const float step = 1.0f / static_cast<float>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  constexpr int kGames = 10;
  uint64_t frames = 0, games = 0, seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    Run run(step, seed++);
    if (level > 0) run.game.engine().prefs().SetInt(zellory::keys::Level, level);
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
BENCHMARK(BM_AutoplayGames)
    ->ArgNames({"fps", "level"})
    ->Args({60, 0})
    ->Args({20, 0})
    ->Args({60, 46})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Resident memory of this process now, in KiB (0 where /proc is missing).
double ResidentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// 1,000 whole games at the program's step, each frame timed on its own. Frame times go into a
// histogram of whole microseconds made before the run, so the measuring adds no memory of its own.
void BM_AutoplayThousandGames(benchmark::State& state) {
  constexpr int kGames = 1000, kSettledGames = 100;
  constexpr size_t kLongestUs = 100000;  // slower frames are counted in the last bucket
  for (auto _ : state) {
    Run run(1.0f / 60, 1);
    zellory::tools::AutoplayOptions o;
    o.games = kGames;
    zellory::tools::Autoplay play(run.game.engine(), o, nullptr);
    std::vector<uint32_t> byUs(kLongestUs + 1, 0);
    uint64_t frames = 0, firstFrames = 0, lastFrames = 0;
    double totalUs = 0, settledKiB = 0, firstUs = 0, lastUs = 0;
    run.game.Load();
    while (!play.done() && !run.watch.broken()) {
      const auto t0 = std::chrono::steady_clock::now();
      play.BeforeFrame();
      run.game.RunFrames(1);
      play.AfterFrame();
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      ++byUs[std::min(static_cast<size_t>(us), kLongestUs)];
      ++frames;
      totalUs += us;
      // The first and the last 100 games (a frame counts for the game it was played in).
      const size_t done = play.results().size();
      if (done < kSettledGames) {
        ++firstFrames;
        firstUs += us;
      } else if (done >= kGames - kSettledGames) {
        ++lastFrames;
        lastUs += us;
      }
      if (settledKiB == 0 && play.results().size() >= kSettledGames) settledKiB = ResidentKiB();
    }
    if (run.watch.broken()) state.SkipWithError(run.broken.str().c_str());
    const double lastKiB = ResidentKiB();
    size_t p99 = 0;
    for (uint64_t seen = 0; p99 < kLongestUs && (seen += byUs[p99]) < frames - frames / 100;) ++p99;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames/s"] = totalUs > 0 ? static_cast<double>(frames) / (totalUs / 1e6) : 0;
    state.counters["p99_us"] = static_cast<double>(p99);
    state.counters["first100_frames/s"] = firstUs > 0 ? static_cast<double>(firstFrames) / (firstUs / 1e6) : 0;
    state.counters["last100_frames/s"] = lastUs > 0 ? static_cast<double>(lastFrames) / (lastUs / 1e6) : 0;
    state.counters["growth_KiB"] = lastKiB - settledKiB;  // from game 100 to game 1,000
  }
}
BENCHMARK(BM_AutoplayThousandGames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
