// The tools' side of the mode: the falling piece's invariants on real objects, the autoplay's
// field model following the mode's own turn and moves, and its choice of landing.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "tools/falling_strategy.h"
#include "tools/invariants.h"

namespace {

using zellory::tools::CheckFallingPiece;
using zellory::tools::FallingField;
using zellory::tools::kFallingBounds;
using Cells = std::vector<zel::Vec2>;

TEST(FallingInvariants, EachWayAFallingPieceBreaksIsNamed) {
  zel::HeadlessPlatform platform;
  zel::Engine engine{platform, zel::EngineOptions{}};
  zel::GameObject* field = nullptr;
  engine.RegisterScene(0, [&](zel::Scene& s) { field = s.CreateObject("Field"); });
  engine.LoadScene(0);
  auto piece = [&](const Cells& at) {
    std::vector<zel::ObjRef> out;
    for (const zel::Vec2& p : at) {
      zel::GameObject* c = engine.scene()->CreateObject("Block", field);
      c->transform().localPosition = {p.x, p.y, 0};
      out.emplace_back(c);
    }
    return out;
  };
  struct Case {
    const char* what;
    Cells cells, occupied;
    const char* broken;  // empty when it holds
  };
  const Case cases[] = {
      {"inside and free", {{1, -1}, {10, -14}}, {{5, -5}}, ""},
      {"above the top row", {{5, 0}}, {}, "outside the field"},
      {"right of the field", {{11, -3}}, {}, "outside the field"},
      {"below the bottom row", {{4, -15}}, {}, "outside the field"},
      {"on a landed cell", {{4, -6}}, {{4, -6}}, "on an occupied position"},
      {"two cells on one position", {{4, -6}, {4, -6}}, {}, "another falling cell"},
      {"between positions", {{4.5f, -6}}, {}, "not a whole-numbered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> broken = CheckFallingPiece(piece(c.cells), c.occupied, kFallingBounds);
    if (*c.broken == '\0') {
      EXPECT_TRUE(broken.empty()) << broken.front();
    } else {
      ASSERT_EQ(broken.size(), 1u);
      EXPECT_NE(broken[0].find(c.broken), std::string::npos) << broken[0];
    }
  }
  std::vector<zel::ObjRef> gone = piece({{3, -3}});
  zel::Destroy(gone[0].get());
  engine.Frame();
  EXPECT_EQ(CheckFallingPiece(gone, {}, kFallingBounds).size(), 1u);
}

TEST(FallingStrategy, ModelTurnsAndMovesAsTheModeDoes) {
  FallingField field;
  field.Set({7, -5});
  // At the right wall the turn is tried one column left.
  EXPECT_EQ(field.Turned({{10, -8}, {10, -7}, {10, -9}}), (Cells{{9, -8}, {10, -8}, {8, -8}}));
  // A turn into (7, -5) is tried one column left.
  EXPECT_EQ(field.Turned({{6, -5}, {6, -4}, {6, -6}}), (Cells{{5, -5}, {6, -5}, {4, -5}}));
  Cells blocked{{6, -5}};
  EXPECT_FALSE(field.Shift(blocked, 1));
  EXPECT_EQ(blocked, (Cells{{6, -5}}));
  EXPECT_TRUE(field.Shift(blocked, -1));
  EXPECT_EQ(blocked, (Cells{{5, -5}}));
  EXPECT_EQ(field.Dropped({{7, -1}}), (Cells{{7, -4}}));
  EXPECT_EQ(field.Dropped({{2, -1}}), (Cells{{2, -14}}));
}

TEST(FallingStrategy, PrefersTheLandingThatCompletesARow) {
  FallingField field;
  for (int x = 1; x <= 10; ++x)
    if (x != 8) field.Set({static_cast<float>(x), -14});
  // A vertical domino over column 5: moving 3 right and dropping fills the gap.
  const auto plan = zellory::tools::ChooseFallingPlan(field, {{5, -1}, {5, -2}});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->rows, 1);
  EXPECT_EQ(plan->shift, 3);
  EXPECT_EQ(plan->turns, 0);
  EXPECT_FALSE(zellory::tools::ChooseFallingPlan(field, {}));
}

}  // namespace
