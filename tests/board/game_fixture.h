// The game scene on a headless engine, driven through pointer events on the fixed 1/60 s clock.
// Each test starts as a fresh run of the app; boards are written as pictures ('#' occupied).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "engine/animation.h"
#include "engine/object.h"
#include "tools/game_driver.h"

namespace zeltest {

class GameTest : public ::testing::Test {
 protected:
  std::unique_ptr<zellory::GameDriver> game;

  void SetUp() override { game = std::make_unique<zellory::GameDriver>(); }
  void TearDown() override { game.reset(); }

  zellory::GameManager& gm() { return *zellory::GameManager::Instance.get(); }
  zellory::BlockDrag& slot(int k) { return *game->Slot(k); }

  // Starts play and replaces the three offered pieces with known ones (by shape type, rot 0).
  void StartWith(const std::string& a, const std::string& b, const std::string& c) {
    game->StartGame();
    game->FillSlot(1, a, 0);
    game->FillSlot(2, b, 0);
    game->FillSlot(3, c, 0);
  }

  // Places cells where the picture has '#'; row 0 of the picture is board row -1.
  void Board(const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (rows[r][c] == '#') game->PlaceCell(static_cast<int>(c) + 1, -static_cast<int>(r) - 1);
  }

  // Board positions of the shown previews of slot k's piece, in cell order.
  std::vector<zel::Vec2> ShownPreviews(int k) {
    std::vector<zel::Vec2> out;
    for (const zel::ObjRef& c : slot(k).currentBlock) {
      auto* b = c ? c->GetComponent<zellory::Block>() : nullptr;
      zel::GameObject* p = b ? b->DublicateObject.get() : nullptr;
      if (p && p->activeSelf()) out.push_back(zellory::Snap(p->transform().localPosition));
    }
    return out;
  }

  // The first placement (extent top-left, column by column from the left, each from the top) where
  // slot k's piece fits on the board now; false when there is none.
  bool FirstFit(int k, int* x, int* y) {
    zellory::BlockDrag& s = slot(k);
    if (s.currentBlock.empty() || !s.currentBlock[0]) return false;
    auto* path = s.currentBlock[0]->GetComponent<zellory::PiecePath>();
    const std::vector<zel::ObjRef>* list = path ? gm().LayoutList(path->BlockType, s.rot) : nullptr;
    if (!list) return false;
    for (int dx = 0; dx < 8; ++dx)
      for (int dy = 0; dy < 8; ++dy) {
        bool ok = true;
        for (const zel::ObjRef& e : *list) {
          const zel::Vec2 p{e->transform().localPosition.x + dx, e->transform().localPosition.y - dy};
          if (!zellory::IsOnBoard(p) || zellory::Calculation::IsReserved(p)) ok = false;
        }
        if (ok) {
          *x = 1 + dx;
          *y = -1 - dy;
          return true;
        }
      }
    return false;
  }

  int CountLog(const std::string& line) {
    const auto& lines = game->engine().log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // Root objects with that name still in the scene (effect clones), shown or not.
  int CountRoots(const std::string& name) {
    int n = 0;
    for (const auto& r : game->scene().roots())
      if (r->name == name && !r->destroyed()) ++n;
    return n;
  }
  // Children of the board parent with that name.
  int CountOnBoard(const std::string& name) {
    int n = 0;
    for (const auto& c : gm().BlockParent->children())
      if (c->name == name && !c->destroyed()) ++n;
    return n;
  }
};

inline std::vector<std::string> EmptyRows() { return std::vector<std::string>(8, "........"); }

}  // namespace zeltest
