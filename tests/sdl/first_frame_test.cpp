// The window opened in two steps: until it is open the platform answers without touching the
// display, and its first present renders that frame's labels (and, on the software renderer,
// scales its scaled sprites ahead) before it waits for the display and opens the window. What
// that first frame shows is what the same frame shows in a window opened beforehand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/sdl_platform.h"
#include "sdl/draw_items.h"

namespace {

using zel::Color;
using zel::DrawItem;
using zel::DrawList;
using zeltest::Pattern;
using zeltest::Sprite;

DrawItem Label(const std::string& text, float cx, float cy, float px, bool bold) {
  DrawItem d = zeltest::Text(text, cx, cy, 400, px * 1.5f, px);
  d.bold = bold;
  d.color = Color::rgb(0xffe080);
  return d;
}

// What a start screen draws: a background larger than the window, a board scaled down, one
// icon at two sizes, a tinted panel, a sprite at its own size, labels of several sizes.
struct StartScreen {
  std::shared_ptr<zel::Texture> background = Pattern(90, 160, true), board = Pattern(128, 128, false),
                                icon = Pattern(32, 32, false), panel = Pattern(24, 24, false),
                                exact = Pattern(20, 20, false);
  DrawList list;
  StartScreen() {
    list.clearColor = Color::rgb(0x102030);
    list.items = {Sprite(background.get(), 225, 400, 469.9f, 819.9f),
                  Sprite(board.get(), 225, 372, 421.8f, 421.8f),
                  Sprite(icon.get(), 40, 40, 27.5f, 27.5f),
                  Sprite(icon.get(), 320, 95, 37.5f, 37.5f),
                  Sprite(panel.get(), 200, 650, 250, 60, Color::rgb(0x3050a0)),
                  Sprite(exact.get(), 400, 700, 20, 20),
                  Label("ZELLORY", 225, 240, 75, true),
                  Label("Drag pieces onto the board.", 225, 320, 21, false),
                  Label("PLAY", 225, 456, 33, true)};
  }
};

zel::SdlOptions Fixed() {
  zel::SdlOptions o;
  o.exactSize = true;  // the size asked for, whatever the screen
  return o;
}

// What the window shows now, as 0xRRGGBB (read from what was presented, not drawn again).
std::vector<uint32_t> Shown(zel::SdlPlatform& w) {
  SDL_Renderer* r = SDL_GetRenderer(w.window());
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(r, &width, &height);
  std::vector<uint32_t> px(static_cast<size_t>(width) * height);
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4), 0) << SDL_GetError();
  for (auto& p : px) p &= 0xffffff;
  return px;
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return a.size() + b.size();
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(FirstFrame, BeforeTheWindowOpensThePlatformAnswersAloneAndTheFirstPresentShowsTheFrame) {
  std::string why;
  std::unique_ptr<zel::SdlPlatform> early = zel::SdlPlatform::Begin(Fixed(), &why);
  ASSERT_NE(early, nullptr) << why;
  EXPECT_FALSE(early->open());
  EXPECT_EQ(early->ScreenSize().x, 450);
  EXPECT_EQ(early->ScreenSize().y, 800);
  std::vector<zel::InputEvent> events;
  early->PollEvents(events);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(early->FrameDelta(), 1.0f / 60);
  std::string shot;
  EXPECT_FALSE(early->SaveScreenshot(DrawList{}, "/nonexistent/never.png", &shot));

  StartScreen screen;
  early->Present(screen.list);
  ASSERT_TRUE(early->open()) << early->openError();
  const std::vector<uint32_t> first = Shown(*early);

  // The same frame in a window that was open before it.
  StartScreen again;
  std::unique_ptr<zel::SdlPlatform> opened = zel::SdlPlatform::Create(Fixed(), &why);
  ASSERT_NE(opened, nullptr) << why;
  opened->Present(again.list);
  EXPECT_EQ(Differing(first, Shown(*opened)), 0u);
}

TEST(FirstFrame, ATextureDrawnOnlyScaledAheadIsNotHeldAndIsPaintedAgainForAnotherSize) {
  std::string why;
  std::unique_ptr<zel::SdlPlatform> early = zel::SdlPlatform::Begin(Fixed(), &why);
  ASSERT_NE(early, nullptr) << why;
  if (!early->Finish(&why) || std::string(early->rendererName()) != "software") {
    // Scaling ahead is the software renderer's; a machine with a graphics device uploads as before.
    GTEST_SKIP() << "not on the software renderer: " << early->rendererName() << why;
  }
  early.reset();

  int paints = 0;
  zel::Sprite board;
  board.painter = [&paints] {
    ++paints;
    return Pattern(128, 128, false);
  };
  const zel::Texture* tex = board.Tex();
  auto scaledTo = [tex](float size) {
    DrawList l;
    l.items = {Sprite(tex, 200, 300, size, size)};
    return l;
  };

  early = zel::SdlPlatform::Begin(Fixed(), &why);
  ASSERT_NE(early, nullptr) << why;
  early->Present(scaledTo(421.8f));
  ASSERT_TRUE(early->open()) << early->openError();
  EXPECT_TRUE(tex->pixels.empty()) << "the copy stands in for the picture";
  EXPECT_EQ(paints, 1);

  // Drawn at another size, it is painted again and shows as a window opened first shows it.
  early->Present(scaledTo(300));
  EXPECT_EQ(paints, 2);
  const std::vector<uint32_t> resized = Shown(*early);
  const std::shared_ptr<zel::Texture> fresh = Pattern(128, 128, false);
  DrawList reference = scaledTo(300);
  reference.items[0].texture = fresh.get();
  std::unique_ptr<zel::SdlPlatform> opened = zel::SdlPlatform::Create(Fixed(), &why);
  ASSERT_NE(opened, nullptr) << why;
  opened->Present(reference);
  EXPECT_EQ(Differing(resized, Shown(*opened)), 0u);
}

}  // namespace
