// The falling-piece scene on a headless engine, driven through its buttons and keys on the fixed
// 1/60 s clock. Each test starts as a fresh run of the app with the mode loaded; the piece that
// entered first is replaced by one the test lays out, and the fall restarts from that moment.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/object.h"
#include "falling/falling_game.h"
#include "falling/movement.h"
#include "shell/scene_loader.h"
#include "tools/game_driver.h"

namespace zeltest {

using Cells = std::vector<zel::Vec2>;

class FallingTest : public ::testing::Test {
 protected:
  std::unique_ptr<zellory::GameDriver> game;

  void SetUp() override {
    zellory::GameDriver::Options o;
    o.load = false;
    game = std::make_unique<zellory::GameDriver>(o);
    game->Load(zellory::SceneLoader::kFallingScene);
    game->RunFrames(1);
  }
  void TearDown() override { game.reset(); }

  zellory::Movement& movement() { return *zellory::Movement::Instance.get(); }
  zellory::FallingGame& mode() { return *zellory::FallingGame::Instance.get(); }

  // Replaces the falling piece by single cells at these positions (cell 0 first) and starts the
  // fall's clock again at the normal pace.
  void SetPiece(const Cells& cells) {
    for (const zel::ObjRef& c : movement().currentBlock)
      if (c) zel::Destroy(c.get());
    movement().currentBlock.clear();
    for (const zel::Vec2& p : cells) {
      zel::GameObject* cell = game->PlaceCell(static_cast<int>(p.x), static_cast<int>(p.y));
      zellory::Calculation::ReleaseAt(zellory::Calculation::IndexOfReservedBlock(cell));
      movement().currentBlock.emplace_back(cell);
    }
    movement().OnMoveDownWithMoreSpeed(zellory::Movement::kFallPeriod);
  }
  // Landed cells, as a dropped one stands.
  void Occupy(const Cells& cells) {
    for (const zel::Vec2& p : cells) game->PlaceCell(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Row y occupied in every column but the ones listed.
  void RowBut(int y, std::vector<int> gaps) {
    for (int x = 1; x <= 10; ++x)
      if (std::find(gaps.begin(), gaps.end(), x) == gaps.end()) Occupy({{static_cast<float>(x), static_cast<float>(y)}});
  }

  Cells Piece() {
    Cells out;
    for (const zel::ObjRef& c : movement().currentBlock)
      if (c) out.push_back(zellory::Snap(c->transform().localPosition));
    return out;
  }
  static bool Occupied(zel::Vec2 p) { return zellory::Calculation::IsReserved(p); }

  void Key(zel::Key key) { game->PressKey(key); }
  void Press(const std::string& button) { EXPECT_TRUE(game->ClickObject(button)) << button; }

  int CountLog(const std::string& line) {
    const auto& lines = game->engine().log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  bool Shown(const std::string& name) {
    zel::GameObject* o = game->scene().Find(name);
    return o && o->activeInHierarchy();
  }
};

}  // namespace zeltest
