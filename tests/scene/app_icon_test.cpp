// The application icon: one drawing at every size the desktop asks for, a rounded tile with clear
// corners and the four coloured cells of its Z where the drawing puts them.
#include <gtest/gtest.h>

#include <cstdint>

#include "scene/art/app_icon.h"
#include "scene/art/art.h"

namespace art = zellory::art;

namespace {

uint32_t At(const zel::Texture& t, float fx, float fy) {
  const int x = static_cast<int>(fx * t.width), y = static_cast<int>(fy * t.height);
  return t.pixels[static_cast<size_t>(y) * t.width + x];
}
int Alpha(uint32_t p) { return static_cast<int>(p >> 24); }
int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

TEST(AppIcon, EverySizeIsTheSameDrawing) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const auto icon = art::AppIcon(size);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
    EXPECT_EQ(Alpha(icon->pixels.front()), 0) << "rounded corners";
    EXPECT_EQ(Alpha(icon->pixels.back()), 0);
    EXPECT_EQ(Alpha(At(*icon, 0.5f, 0.1f)), 255) << "the tile reaches the edges";

    // The Z's cells, each near its centre (the drawing is 100 units across, cells 27 apart).
    const struct {
      float x, y;
      const char* colour;
    } cells[] = {{0.23f, 0.365f, "Pink"}, {0.5f, 0.365f, "Yellow"}, {0.5f, 0.635f, "Sky"}, {0.77f, 0.635f, "Green"}};
    for (const auto& c : cells) {
      SCOPED_TRACE(c.colour);
      const uint32_t p = At(*icon, c.x, c.y);
      const zel::Color base = art::ColourValue(c.colour);
      EXPECT_EQ(Alpha(p), 255);
      // The face is the base lightened or darkened a little: each channel within reach of it.
      EXPECT_NEAR(Channel(p, 16), base.r * 255, 70);
      EXPECT_NEAR(Channel(p, 8), base.g * 255, 70);
      EXPECT_NEAR(Channel(p, 0), base.b * 255, 70);
    }
    // The corner of the tile the Z leaves empty shows the tile, not a cell.
    const uint32_t empty = At(*icon, 0.77f, 0.365f);
    EXPECT_LT(Channel(empty, 8), 100) << "violet, not a cell colour";
  }
  EXPECT_EQ(art::AppIcon(0), nullptr);
}

}  // namespace
