// The board's invariants on real scene objects: a sound record passes, and each way of breaking
// it (lengths, pairing, duplicates, bounds, fractions, destroyed cells, a leaking scene) is named.
#include <gtest/gtest.h>

#include <cmath>

#include "board/calculation.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tools/invariants.h"

using zellory::tools::CheckOccupancy;
using zellory::tools::kBoardBounds;

namespace {

class Invariants : public ::testing::Test {
 protected:
  zel::HeadlessPlatform platform;
  zel::Engine engine{platform, zel::EngineOptions{}};
  zel::GameObject* board = nullptr;

  void SetUp() override {
    zellory::Calculation::ResetForNewRun();
    engine.RegisterScene(0, [this](zel::Scene& s) {
      board = s.CreateObject("Board");
      // Not at the origin and scaled, so world and board positions differ.
      board->transform().localPosition = {-3.6f, 2.5f, 0};
      board->transform().localScale = {0.8f, 0.8f, 1};
    });
    engine.LoadScene(0);
  }
  void TearDown() override { zellory::Calculation::ResetForNewRun(); }

  zel::GameObject* Cell(float x, float y) {
    zel::GameObject* c = engine.scene()->CreateObject("Block", board);
    c->transform().localPosition = {x, y, 0};
    return c;
  }
  // A cell of a piece on the board, standing at board position (x, y).
  zel::GameObject* PieceCell(float x, float y) {
    zel::GameObject* piece = engine.scene()->CreateObject("Piece", board);
    piece->transform().localPosition = {0.5f, 0.25f, 0};
    zel::GameObject* c = engine.scene()->CreateObject("Block", piece);
    c->transform().SetPosition(board->transform().TransformPoint({x, y, 0}));
    return c;
  }
  std::vector<std::string> Check(const std::vector<zel::Vec2>& pos, const std::vector<zel::ObjRef>& cells) {
    return CheckOccupancy(pos, cells, board, kBoardBounds);
  }
  static bool Mentions(const std::vector<std::string>& broken, const std::string& what) {
    for (const auto& b : broken)
      if (b.find(what) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(Invariants, ASoundRecordPassesWhereverTheCellsHangInTheHierarchy) {
  zel::GameObject* a = Cell(1, -1);
  zel::GameObject* b = Cell(8, -8);
  zel::GameObject* c = PieceCell(4, -5);
  a->SetActive(false);  // cells marked for clearing are inactive but still recorded
  EXPECT_TRUE(Check({{1, -1}, {8, -8}, {4, -5}}, {a, b, c}).empty());
  EXPECT_TRUE(Check({}, {}).empty());
}

TEST_F(Invariants, EachBreakIsNamed) {
  zel::GameObject* a = Cell(1, -1);
  zel::GameObject* b = Cell(2, -1);
  const zel::ObjRef gone(Cell(3, -1));  // a handle, as the record keeps it
  zel::GameObject* lost = Cell(std::nanf(""), -1);  // a place that is no number is near no position
  engine.scene()->Destroy(gone.get());
  engine.Frame();
  struct Case {
    const char* name;
    std::vector<zel::Vec2> pos;
    std::vector<zel::ObjRef> cells;
    const char* broken;
  } cases[] = {
      {"lengths", {{1, -1}, {2, -1}}, {a}, "differ in length: 2 positions, 1 cells"},
      {"twice", {{1, -1}, {1, -1}}, {a, a}, "recorded twice"},
      {"same cell twice", {{1, -1}, {2, -1}}, {a, a}, "\"Block\" is also entry 0"},
      {"a lost cell twice", {{1, -1}, {2, -1}}, {lost, lost}, "\"Block\" is also entry 0"},
      {"a lost cell", {{1, -1}}, {lost}, "stands at (nan, -1)"},
      {"swapped", {{2, -1}, {1, -1}}, {a, b}, "stands at (1, -1) but is recorded at (2, -1)"},
      {"right of the board", {{9, -1}}, {Cell(9, -1)}, "outside the field"},
      {"above the board", {{1, 0}}, {Cell(1, 0)}, "outside the field"},
      {"below the board", {{1, -9}}, {Cell(1, -9)}, "outside the field"},
      {"fraction", {{1.5f, -1}}, {Cell(1.5f, -1)}, "not a whole-numbered position"},
      {"destroyed", {{3, -1}}, {gone}, "destroyed"},
      {"never set", {{3, -1}}, {zel::ObjRef()}, "destroyed (or was never there)"},
      {"off by a little", {{1, -2}}, {Cell(1.05f, -2)}, "stands at"},
      {"a piece's cell away", {{5, -5}}, {PieceCell(4, -5)}, "but is recorded at (5, -5)"},
  };
  for (const Case& c : cases) {
    const auto broken = Check(c.pos, c.cells);
    EXPECT_TRUE(Mentions(broken, c.broken)) << c.name << ": " << (broken.empty() ? "nothing broken" : broken[0]);
  }
}

// A full board passes; one break at its very end, after 63 sound entries, is named with its
// entry, and only it.
TEST_F(Invariants, ABreakAtTheEndOfAFullBoardIsNamedAlone) {
  std::vector<zel::Vec2> pos;
  std::vector<zel::ObjRef> cells;
  for (int y = -1; y >= -8; --y)
    for (int x = 1; x <= 8; ++x) {
      pos.push_back({static_cast<float>(x), static_cast<float>(y)});
      cells.emplace_back(Cell(static_cast<float>(x), static_cast<float>(y)));
    }
  EXPECT_TRUE(Check(pos, cells).empty());
  struct Case {
    const char* name;
    zel::Vec2 lastPos;
    bool lastCellRepeatsTheFirst;
    const char* broken;
    const char* standsAway;  // the moved cell also stands away from its record
  } cases[] = {
      {"position twice", {1, -1}, false, "entry 63 (1, -1): the position is recorded twice",
       "cell entry 63: \"Block\" stands at (8, -8) but is recorded at (1, -1)"},
      {"cell twice", {8, -8}, true, "cell entry 63: \"Block\" is also entry 0",
       "cell entry 63: \"Block\" stands at (1, -1) but is recorded at (8, -8)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<zel::Vec2> p = pos;
    std::vector<zel::ObjRef> k = cells;
    p.back() = c.lastPos;
    if (c.lastCellRepeatsTheFirst) k.back() = k.front();
    const auto broken = Check(p, k);
    ASSERT_FALSE(broken.empty());
    ASSERT_EQ(broken.size(), 2u) << "nothing else is wrong";
    EXPECT_EQ(broken[0], c.broken);
    EXPECT_EQ(broken[1], c.standsAway);
  }
}

TEST_F(Invariants, TheCheckerReadsTheGameRecordAndBoundsTheScene) {
  zellory::tools::InvariantChecker checker;
  EXPECT_EQ(checker.Check(engine), "");
  zellory::Calculation::isReserved.push_back({1, -1});
  const std::string broken = checker.Check(engine);
  EXPECT_NE(broken.find("differ in length"), std::string::npos) << broken;
  zellory::Calculation::isReserved.clear();

  for (size_t i = 0; i <= zellory::tools::InvariantChecker::kObjectHeadroom; ++i) engine.scene()->CreateObject("Leak");
  const std::string leak = checker.Check(engine);
  EXPECT_NE(leak.find("something leaks"), std::string::npos) << leak;
  engine.LoadScene(0);  // a new load starts a new allowance
  EXPECT_EQ(checker.Check(engine), "");
}
