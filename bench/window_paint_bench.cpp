// The window's drawing without a window: an autoplayed game on the headless platform (fixed
// 1/60 s step, so every run draws the same frames) at the window's size, each frame's draw list
// painted by the window's painter on SDL's software renderer into a plain surface, as a window
// without a graphics device is drawn. The time is the painter's alone, on the calling thread's
// CPU clock: what a frame of play costs to draw, free of the machine's load and of the display.
// Counter: the share of frames that changed, and so were drawn.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/sdl/sdl_painter.h"
#include "tools/autoplay.h"
#include "tools/game_driver.h"

namespace {

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Iterations are frames of play; state.range(0) x state.range(1) is the window's size.
void BM_WindowPaint(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  zellory::GameDriver::Options options;
  options.load = false;
  zellory::GameDriver game(options);
  game.platform().SetScreen({static_cast<float>(w), static_cast<float>(h)});
  game.engine().mutableConfig().forceOffline = true;
  zellory::tools::AutoplayOptions o;
  o.games = 1000000;  // never done within the measurement
  zellory::tools::Autoplay play(game.engine(), o, nullptr);
  game.Load();

  // A window's surface on a 24-bit display has no alpha, which SDL's blends are quickest into.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  double drawn = 0;
  {
    zel::SdlPainter painter(renderer);
    bool first = true;
    for (auto _ : state) {
      play.BeforeFrame();
      game.RunFrames(1);
      play.AfterFrame();
      const double start = ThreadSeconds();
      const bool changed = painter.DrawNext(game.engine().drawList(), /*keepsFrame=*/true, first);
      if (changed) painter.EndFrame();
      state.SetIterationTime(ThreadSeconds() - start);
      drawn += changed ? 1 : 0;
      first = false;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowPaint)
    ->Args({450, 800})
    ->Args({1600, 900})
    ->ArgNames({"w", "h"})
    ->Iterations(1800)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
