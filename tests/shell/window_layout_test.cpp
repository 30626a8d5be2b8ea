// The game view in windows of every shape: the camera shows the board and the pieces whole, the
// interface reaches the window's edges, overlays dim all of it, and texts that used to be cut off
// stay inside the window. Three sizes a player tried: a phone-like 450x800, a wide 1600x900 and a
// small 300x500.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_drag.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/ui.h"
#include "engine/sprite.h"
#include "shell/scene_loader.h"
#include "shell/screen_layout.h"
#include "shell/stay_in_view.h"
#include "tools/game_driver.h"

namespace {

struct Size {
  float w, h;
  const char* arrangement;
};
const Size kSizes[] = {{450, 800, "tall"}, {1600, 900, "wide"}, {300, 500, "tall"}};

std::unique_ptr<zellory::GameDriver> GameAt(Size s) {
  zellory::GameDriver::Options o;
  o.load = false;
  auto game = std::make_unique<zellory::GameDriver>(o);
  game->platform().SetScreen({s.w, s.h});
  game->Load();
  game->RunFrames(2);
  return game;
}

std::string Name(Size s) { return std::to_string(static_cast<int>(s.w)) + "x" + std::to_string(static_cast<int>(s.h)); }

// The drawn box of an interface element, found by its text or by its size in the draw list is
// not enough; the element's own rectangle in window pixels is computed as the engine does.
zel::PixelRect WindowRect(zellory::GameDriver& game, const std::string& name) {
  zel::GameObject* o = game.scene().Find(name);
  if (!o) return {};
  const zel::Vec2 screen = game.platform().ScreenSize();
  const float scale = std::min(screen.x / 720.0f, screen.y / 1280.0f);
  const zel::Vec3 p = o->transform().position();
  const zel::Vec3 ls = o->transform().lossyScale();
  const zel::Vec2 size = o->GetComponent<zel::UIRect>()->size;
  const float w = size.x * ls.x * scale, h = size.y * ls.y * scale;
  return {screen.x / 2 + p.x * scale - w / 2, screen.y / 2 - p.y * scale - h / 2, w, h};
}

bool Inside(const zel::PixelRect& r, zel::Vec2 screen, float slack = 0.5f) {
  return r.w > 0 && r.x >= -slack && r.y >= -slack && r.x + r.w <= screen.x + slack && r.y + r.h <= screen.y + slack;
}

}  // namespace

TEST(WindowLayout, StartPanelDimsTheWholeWindow) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(Name(s));
    auto game = GameAt(s);
    const zel::PixelRect r = WindowRect(*game, "Backdrop");
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.x + r.w, s.w - 0.5f);
    EXPECT_GE(r.y + r.h, s.h - 0.5f);
  }
}


TEST(WindowLayout, TheCameraShowsTheBoardAndThePiecesWholeAndTheWideWindowPutsThePiecesBeside) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(Name(s));
    auto game = GameAt(s);
    game->StartGame();
    EXPECT_EQ(game->scene().FindObjectOfType<zellory::ScreenLayout>()->current(), s.arrangement);
    // The board's corners and every slot's box are inside the window.
    std::vector<zel::Vec3> corners = {game->BoardToWorld(0.5f, -0.5f), game->BoardToWorld(8.5f, -8.5f)};
    for (int k = 1; k <= 3; ++k) {
      const zel::Vec3 c = game->Slot(k)->transform().position();
      corners.push_back(c + zel::Vec3{-1.45f, -1.3f, 0});
      corners.push_back(c + zel::Vec3{1.45f, 1.3f, 0});
    }
    for (const zel::Vec3& w : corners) {
      const zel::Vec2 px = game->WorldToWindow(w);
      EXPECT_GE(px.x, 0);
      EXPECT_LE(px.x, s.w);
      EXPECT_GE(px.y, 0);
      EXPECT_LE(px.y, s.h);
    }
    const float boardPx = game->WorldToWindow(game->BoardToWorld(8.5f, 0)).x - game->WorldToWindow(game->BoardToWorld(0.5f, 0)).x;
    EXPECT_GT(boardPx, 0.7f * std::min(s.w, s.h)) << "the board is as large as fits";
    if (std::string(s.arrangement) == "wide") {
      const float boardRight = game->BoardToWorld(8.5f, 0).x;
      for (int k = 1; k <= 3; ++k) EXPECT_GT(game->Slot(k)->transform().position().x - 1.45f, boardRight);
    }
  }
}

TEST(WindowLayout, TheTopBarTheTipsBannerAndTheHeartShopStayInsideTheWindow) {
  const char* names[] = {"BackButton", "MenuButton", "ShopButton", "SettingsButton", "BestBlock", "TipsBanner"};
  for (const Size& s : kSizes) {
    SCOPED_TRACE(Name(s));
    auto game = GameAt(s);
    const zel::Vec2 screen{s.w, s.h};
    for (const char* n : names) {
      SCOPED_TRACE(n);
      const zel::PixelRect r = WindowRect(*game, n);
      EXPECT_TRUE(Inside(r, screen));
      EXPECT_GE(r.y, 2.0f) << "clear of the window's top edge";
      EXPECT_LE(r.y + r.h, s.h - 2.0f) << "clear of the window's bottom edge";
    }
    const zel::PixelRect name = WindowRect(*game, "UserNamePanel"), tips = WindowRect(*game, "TipsBanner");
    EXPECT_LE(name.y + name.h, tips.y) << "the name panel ends above the tips banner";
    game->StartGame();
    game->ClickObject("ShopButton");
    for (const char* n : {"ShopCard", "OfferNote", "ShopFootnote", "ShopHeartCount"}) {
      SCOPED_TRACE(n);
      EXPECT_TRUE(Inside(WindowRect(*game, n), screen));
    }
    // The smallest shop text is still readable in the small window.
    const float scale = std::min(s.w / 720.0f, s.h / 1280.0f);
    EXPECT_GE(game->scene().Find("OfferNote")->GetComponent<zel::Text>()->fontSize * scale, 11.0f);
  }
}

// Drops that clear lines at the board's edges and in its middle: the praise shows wholly over the
// board, so inside the window, and off every cleared cell (the bursts), shrunk only when the lines
// leave no room for it at full size.
struct PraiseCase {
  const char* name;
  std::vector<std::string> board;  // top row first, '#' a cell
  const char* piece;
  int rot, x, y;  // the drop: the piece's top-left cell onto (x, y)
  std::vector<int> rows, columns;  // the lines it clears
  const char* praise;
  bool fullSize;
};

const PraiseCase kPraiseCases[] = {
    {"a row and a column at the top right corner",
     {"#######.", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#"},
     "Block_1", 0, 8, -1, {-1}, {8}, "Good_VFX", true},
    {"two rows at the bottom edge",
     {"........", "........", "........", "........", "........", "........", "..######", "..######"},
     "Block_4sq", 0, 1, -7, {-7, -8}, {}, "Good_VFX", true},
    {"two columns at the left edge",
     {"........", "........", "##......", "##......", "##......", "##......", "##......", "##......"},
     "Block_4sq", 0, 1, -1, {}, {1, 2}, "Good_VFX", true},
    {"two columns with one between",
     {"........", "..#.#...", "..#.#...", "..#.#...", "..#.#...", "..#.#...", "..#.#...", "..#.#..."},
     "Block_3h", 0, 3, -1, {}, {3, 5}, "Good_VFX", false},
    {"three rows through the middle",
     {"........", "........", "........", "#######.", "#######.", "#######.", "........", "........"},
     "Block_3h", 1, 8, -4, {-4, -5, -6}, {}, "Cool_VFX", true},
    {"two rows and two columns at the bottom right corner",
     {"......##", "......##", "......##", "......##", "......##", "......##", "######..", "######.."},
     "Block_4sq", 0, 7, -7, {-7, -8}, {7, 8}, "Excellent_VFX", false},
    {"three columns and the top row",
     {"##...###", "..#.#...", "..###...", "..###...", "..###...", "..###...", "..###...", "..###..."},
     "Block_4t", 0, 3, -1, {-1}, {3, 4, 5}, "Excellent_VFX", false},
};

TEST(WindowLayout, PraiseStaysOverTheBoardAndOffTheClearedLines) {
  for (const Size& s : kSizes) {
    for (const PraiseCase& c : kPraiseCases) {
      SCOPED_TRACE(Name(s) + ": " + c.name);
      auto game = GameAt(s);
      game->StartGame();
      for (size_t row = 0; row < c.board.size(); ++row)
        for (size_t col = 0; col < c.board[row].size(); ++col)
          if (c.board[row][col] == '#') game->PlaceCell(static_cast<int>(col + 1), -static_cast<int>(row + 1));
      game->FillSlot(1, c.piece, c.rot);
      game->DragSlotTo(1, c.x, c.y);
      zel::GameObject* praise = game->scene().Find(c.praise);
      ASSERT_NE(praise, nullptr) << "the praise shows";
      zel::GameObject* label = praise->transform().GetChild(1)->gameObject();
      auto* stay = label->GetComponent<zellory::StayInView>();
      ASSERT_NE(stay, nullptr);
      const float scale = label->transform().localScale.x;
      EXPECT_EQ(scale == 1.0f, c.fullSize) << "scale " << scale;
      const zel::Vec3 at = praise->transform().position();
      const zellory::StayInView::Box box = stay->LabelBox({at.x, at.y}, scale, stay->rise);
      // Window pixels: y grows downwards.
      const zel::Vec2 lo = game->WorldToWindow({box.x0, box.y0, 0}), hi = game->WorldToWindow({box.x1, box.y1, 0});
      const zel::Vec2 boardLo = game->WorldToWindow(game->BoardToWorld(0.5f, -8.5f));
      const zel::Vec2 boardHi = game->WorldToWindow(game->BoardToWorld(8.5f, -0.5f));
      EXPECT_GE(lo.x, boardLo.x - 0.5f);
      EXPECT_LE(hi.x, boardHi.x + 0.5f);
      EXPECT_LE(lo.y, boardLo.y + 0.5f);
      EXPECT_GE(hi.y, boardHi.y - 0.5f);
      EXPECT_GE(lo.x, 0);
      EXPECT_LE(hi.x, s.w);
      EXPECT_GE(hi.y, 0);
      EXPECT_LE(lo.y, s.h);
      // Off every cell of the cleared lines.
      auto clear = [&](float cx, float cy) {
        const zel::Vec3 a = game->BoardToWorld(cx - 0.5f, cy - 0.5f), b = game->BoardToWorld(cx + 0.5f, cy + 0.5f);
        const bool apart = box.x1 <= a.x + 1e-3f || box.x0 >= b.x - 1e-3f || box.y1 <= a.y + 1e-3f || box.y0 >= b.y - 1e-3f;
        EXPECT_TRUE(apart) << "the praise covers the cleared cell (" << cx << ", " << cy << ")";
      };
      for (int y : c.rows)
        for (int x = 1; x <= 8; ++x) clear(static_cast<float>(x), static_cast<float>(y));
      for (int x : c.columns)
        for (int y = -1; y >= -8; --y) clear(static_cast<float>(x), static_cast<float>(y));
    }
  }
}

// The power-up row and the top bar keep the same kind of margin from the window's edges, the
// small window included (its row once sat 2 px above the bottom edge).
TEST(WindowLayout, ThePowerUpRowKeepsAMarginFromTheBottomEdge) {
  const char* names[] = {"BombButton", "BombPlusButton", "RotateButton", "RotatePlusButton", "RotateInfoButton"};
  for (const Size& s : kSizes) {
    SCOPED_TRACE(Name(s));
    auto game = GameAt(s);
    game->StartGame();
    const float topMargin = WindowRect(*game, "BackButton").y;
    for (const char* n : names) {
      SCOPED_TRACE(n);
      const zel::GameObject* o = game->scene().Find(n);
      ASSERT_NE(o, nullptr);
      const float half = o->GetComponent<zel::SpriteRenderer>()->size.y * o->transform().lossyScale().y / 2;
      const zel::Vec3 at = o->transform().position();
      const float bottom = game->WorldToWindow({at.x, at.y - half, 0}).y;
      const float left = game->WorldToWindow({at.x - half, at.y, 0}).x;
      EXPECT_GE(s.h - bottom, topMargin - 1.0f);
      EXPECT_GE(s.h - bottom, 5.0f);
      EXPECT_GE(left, 5.0f);
      EXPECT_LE(game->WorldToWindow({at.x + half, at.y, 0}).x, s.w - 5.0f);
    }
  }
}

// The falling-piece mode in the same three windows: its buttons stay inside, clear of the edges,
// and its background reaches the window's edges on both sides of the field's column.
TEST(WindowLayout, TheFallingModeKeepsItsButtonsInsideAndItsBackgroundToTheEdges) {
  const char* names[] = {"FallingBackButton", "FallingLeftButton", "FallingRightButton", "FallingTurnButton",
                         "FallingFasterButton"};
  for (const Size& s : kSizes) {
    SCOPED_TRACE(Name(s));
    zellory::GameDriver::Options o;
    o.load = false;
    zellory::GameDriver game(o);
    game.platform().SetScreen({s.w, s.h});
    game.Load(zellory::SceneLoader::kFallingScene);
    game.RunFrames(2);
    for (const char* n : names) {
      SCOPED_TRACE(n);
      const zel::PixelRect r = WindowRect(game, n);
      EXPECT_TRUE(Inside(r, {s.w, s.h}));
      EXPECT_GE(r.y, 2.0f) << "clear of the window's top edge";
      EXPECT_LE(r.y + r.h, s.h - 2.0f) << "clear of the window's bottom edge";
    }
    const zel::GameObject* bg = game.scene().Find("Background");
    ASSERT_NE(bg, nullptr);
    const zel::Vec3 at = bg->transform().position();
    const zel::Vec2 half = bg->GetComponent<zel::SpriteRenderer>()->size * 0.5f;
    const zel::Vec2 lo = game.WorldToWindow({at.x - half.x, at.y - half.y, 0});
    const zel::Vec2 hi = game.WorldToWindow({at.x + half.x, at.y + half.y, 0});
    EXPECT_LE(lo.x, 0);
    EXPECT_GE(hi.x, s.w);
    EXPECT_LE(hi.y, 0);  // window y grows downwards
    EXPECT_GE(lo.y, s.h);
  }
}
