// Board costs, headless: the fit test of one slot on an empty, a half-full and a nearly full
// board (the slot's own check, and the choice's test that clones a template), and one whole drop
// with a two-row clear (pickup, drag, release, clearing, refill checks; 38 frames).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/object.h"
#include "tools/game_driver.h"

namespace {

const std::vector<std::string>& BoardFor(int fill) {
  static const std::vector<std::string> empty(8, "........");
  static const std::vector<std::string> half = {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                                "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"};
  // One free 3x3 corner short of a cell: the square of nine walks all 36 placements in vain.
  static const std::vector<std::string> nearlyFull = {"########", "########", "########", "########",
                                                      "########", "#####...", "#####...", "#####..#"};
  return fill == 0 ? empty : fill == 1 ? half : nearlyFull;
}

const char* kFillNames[] = {"empty", "half-full", "nearly full"};

void PlaceBoard(zellory::GameDriver& game, const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') game.PlaceCell(static_cast<int>(c) + 1, -static_cast<int>(r) - 1);
}

void BM_SlotFitCheck(benchmark::State& state) {
  zellory::GameDriver game;
  game.StartGame();
  PlaceBoard(game, BoardFor(static_cast<int>(state.range(0))));
  game.FillSlot(1, "Block_9sq", 0);
  zellory::BlockDrag* slot = game.Slot(1);
  for (auto _ : state) {
    slot->CheckPathAvilable();
    benchmark::DoNotOptimize(slot->NotAvailable);
  }
  state.SetLabel(std::string(kFillNames[state.range(0)]) + (slot->NotAvailable ? ", fits nowhere" : ", fits"));
}
BENCHMARK(BM_SlotFitCheck)->Arg(0)->Arg(1)->Arg(2);

void BM_ChoiceFitTest(benchmark::State& state) {
  zellory::GameDriver game;
  game.StartGame();
  PlaceBoard(game, BoardFor(static_cast<int>(state.range(0))));
  zellory::GameManager* gm = zellory::GameManager::Instance.get();
  zellory::BlockDrag* slot = game.Slot(1);
  slot->rot = 0;
  const int square = game.CatalogueIndexOf("Block_9sq");
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gm->checkPath(square, slot));
    if (++n % 64 == 0) {
      state.PauseTiming();
      game.RunFrames(1);  // disposed markers leave the scene
      game.TakeLog();
      state.ResumeTiming();
    }
  }
  state.SetLabel(kFillNames[state.range(0)]);
}
BENCHMARK(BM_ChoiceFitTest)->Arg(0)->Arg(1)->Arg(2);

void BM_DropWithTwoRowClear(benchmark::State& state) {
  zellory::GameDriver game;
  game.StartGame();
  game.engine().SetBuildDrawList(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    PlaceBoard(game, {".#######", ".#######"});
    game.FillSlot(1, "Block_2h", 1);
    game.TakeLog();
    state.ResumeTiming();
    game.DragSlotTo(1, 1, -1);
    state.PauseTiming();
    if (!zellory::Calculation::isReserved.empty()) state.SkipWithError("the rows did not clear");
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "with drawing list" : "logic only");
}
BENCHMARK(BM_DropWithTwoRowClear)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
