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
#include "shell/screen_layout.h"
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

