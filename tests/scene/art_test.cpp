// The generated sprites: cell colours as distinct raised tiles, every named sprite and icon with
// the size the scene lays out by, clean anti-aliased edges, and clear failures for unknown names.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "scene/art/art.h"

namespace art = zellory::art;

namespace {

// Pixels are stored row by row, so row y begins at y * width; pixel (48, 60) of a 96-wide tile is
// index 60 * 96 + 48 = 5808. There is no bounds check, so callers must keep x and y inside the
// texture.
uint32_t At(const zel::SpriteRef& s, int x, int y) { return s->Tex()->pixels[static_cast<size_t>(y) * s->Tex()->width + x]; }
int Alpha(uint32_t p) { return static_cast<int>(p >> 24); }
// Weighted brightness of a 0xAARRGGBB pixel. The weights add up to 1, so the result runs from 0 to
// 255: white gives 255, pure green about 150. Alpha is left out, which lets the edge test below
// measure the colour of fully transparent pixels.
float Luma(uint32_t p) { return 0.3f * ((p >> 16) & 255) + 0.59f * ((p >> 8) & 255) + 0.11f * (p & 255); }

bool CornersClear(const zel::SpriteRef& s) {
  const int w = s->Tex()->width - 1, h = s->Tex()->height - 1;
  return Alpha(At(s, 0, 0)) == 0 && Alpha(At(s, w, 0)) == 0 && Alpha(At(s, 0, h)) == 0 && Alpha(At(s, w, h)) == 0;
}

// True as soon as one pixel has alpha 21 to 234. The margins at both ends keep nearly clear and
// nearly solid pixels from counting, so a shape drawn with only 0 and 255 gives false.
bool HasPartialAlpha(const zel::SpriteRef& s) {
  for (uint32_t p : s->Tex()->pixels)
    if (Alpha(p) > 20 && Alpha(p) < 235) return true;
  return false;
}

// Grey is a valid cell name that ColourNames leaves out, so it is added to a local copy here. The
// cell tests then cover six names: the five colours and Grey.
std::vector<std::string> CellNames() {
  std::vector<std::string> names = art::ColourNames();
  names.push_back("Grey");
  return names;
}

TEST(CellArt, EveryColourIsADistinctOpaqueTileWithClearCorners) {
  EXPECT_EQ(art::ColourNames(), (std::vector<std::string>{"Pink", "Yellow", "Blue", "Green", "Sky"}));
  // Two names painted alike would put the same pixel value in this set once, leaving it smaller
  // than the list of names at the end.
  std::set<uint32_t> centres;
  for (const std::string& name : CellNames()) {
    SCOPED_TRACE(name);
    zel::SpriteRef s = art::CellColour(name);
    // An assertion rather than an expectation, because the lines below dereference both the sprite
    // and its texture.
    ASSERT_TRUE(s && s->Tex());
    EXPECT_EQ(s->name, name) << "cells are recognised by sprite name";
    EXPECT_EQ(s->Tex()->width, 96);
    EXPECT_EQ(s->Tex()->height, 96);
    EXPECT_FLOAT_EQ(s->size().x, 1.0f);
    EXPECT_EQ(Alpha(At(s, 48, 48)), 255);
    EXPECT_TRUE(CornersClear(s));
    EXPECT_TRUE(HasPartialAlpha(s)) << "edges are anti-aliased";
    EXPECT_EQ(art::CellColour(name), s) << "cached";
    centres.insert(At(s, 48, 60));
  }
  EXPECT_EQ(centres.size(), CellNames().size());
}

// Rows 7 and 88 are both 7 pixels from their edge (95 - 88 = 7), as are the columns, so each pair
// compares matching spots of opposite bevels. The margin of 20 brightness levels means a barely
// visible difference does not pass.
TEST(CellArt, TilesAreLitFromTheTopLeft) {
  for (const std::string& name : CellNames()) {
    SCOPED_TRACE(name);
    zel::SpriteRef s = art::CellColour(name);
    // Inside the bevel band, a few pixels in from each edge along the middle.
    EXPECT_GT(Luma(At(s, 48, 7)), Luma(At(s, 48, 88)) + 20) << "top bevel lighter than bottom";
    EXPECT_GT(Luma(At(s, 7, 48)), Luma(At(s, 88, 48)) + 20) << "left bevel lighter than right";
  }
}

TEST(CellArt, ColourValuesAreTheBasesOfTheirNames) {
  // The three channels go in as a vector because vectors of floats have the ordering a set needs.
  // Alpha is left out, having just been checked to be 1 for each name.
  std::set<std::vector<float>> seen;
  for (const std::string& name : CellNames()) {
    const zel::Color c = art::ColourValue(name);
    EXPECT_EQ(c.a, 1.0f);
    seen.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(seen.size(), CellNames().size());
  // Here an unknown name yields white, a usable colour, whereas CellColour gives null for the same
  // name.
  EXPECT_EQ(art::ColourValue("Purple"), zel::Color::white());
  // A cell painted from the same base as a named one matches it pixel for pixel.
  EXPECT_EQ(art::Cell("Pink", art::ColourValue("Pink"))->Tex()->pixels, art::CellColour("Pink")->Tex()->pixels);
}

// One row of the sprite table. The getter is stored instead of a sprite so that the test can call
// it twice and see whether the same sprite comes back. Width and height are in pixels; the world
// sizes are what size() reports.
struct SpriteCase {
  const char* label;
  std::function<zel::SpriteRef()> get;
  int width, height;
  float worldWidth, worldHeight;
  bool opaqueEverywhere;  // the background covers the screen; everything else has clear corners
};

TEST(SpriteArt, EveryNamedSpriteHasItsSizeAndShape) {
  // Medal needs a name, so its three rows wrap the call in a lambda. The background's world height
  // follows from its pixels: 640 / 360 is 16 / 9, so 4.6 units of width give about 8.18 of height.
  const SpriteCase cases[] = {
      {"GridTile", art::GridTile, 96, 96, 1, 1, false},
      {"BoardFrame", art::BoardFrame, 512, 512, 8.5f, 8.5f, false},
      {"Preview", art::Preview, 96, 96, 1, 1, false},
      {"Sweep", art::Sweep, 768, 96, 8, 1, false},
      {"Spark", art::Spark, 64, 64, 0.5f, 0.5f, false},
      {"Ring", art::Ring, 128, 128, 1, 1, false},
      {"Star", art::Star, 128, 128, 1, 1, false},
      {"Bomb", art::Bomb, 128, 128, 1, 1, false},
      {"Heart", art::Heart, 128, 128, 1, 1, false},
      {"Diamond", art::Diamond, 128, 128, 1, 1, false},
      {"gold", [] { return art::Medal("gold"); }, 128, 128, 1, 1, false},
      {"silver", [] { return art::Medal("silver"); }, 128, 128, 1, 1, false},
      {"bronze", [] { return art::Medal("bronze"); }, 128, 128, 1, 1, false},
      {"RoundedPanel", art::RoundedPanel, 128, 128, 1, 1, false},
      {"Glow", art::Glow, 128, 128, 1, 1, false},
      {"Background", art::Background, 360, 640, 4.6f, 4.6f * 16 / 9, true},
  };
  // Holds addresses, so two getters handing out one shared sprite would leave fewer entries than
  // there are cases.
  std::set<const zel::Sprite*> distinct;
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    zel::SpriteRef s = c.get();
    ASSERT_TRUE(s && s->Tex());
    EXPECT_EQ(s->Tex()->width, c.width);
    EXPECT_EQ(s->Tex()->height, c.height);
    // Must hold before the corner checks, which index the pixels by width and height and would
    // read past the end of a shorter buffer.
    ASSERT_EQ(s->Tex()->pixels.size(), static_cast<size_t>(c.width) * c.height);
    // A tolerance is used because sizes such as 4.6 * 16 / 9 have no exact float value.
    EXPECT_NEAR(s->size().x, c.worldWidth, 1e-3);
    EXPECT_NEAR(s->size().y, c.worldHeight, 1e-3);
    EXPECT_EQ(c.get(), s) << "cached";
    distinct.insert(s.get());
    int opaque = 0;
    // Each comparison adds 0 or 1, so this counts the pixels that are more than half opaque.
    for (uint32_t p : s->Tex()->pixels) opaque += Alpha(p) > 128;
    if (c.opaqueEverywhere) {
      EXPECT_EQ(opaque, c.width * c.height);
    } else {
      EXPECT_TRUE(CornersClear(s));
      // At least a fiftieth of the area has to be covered: for the 64 by 64 spark, 4096 / 50 is
      // 81, so 82 solid pixels are the least that passes.
      EXPECT_GT(opaque, c.width * c.height / 50) << "something is drawn";
    }
  }
  EXPECT_EQ(distinct.size(), std::size(cases));
}

TEST(SpriteArt, ItemsAreColouredTheirOwnWay) {
  // Sample each item's centre region: the star is warm, the heart red, the diamond cyan.
  auto centre = [](const zel::SpriteRef& s) { return At(s, 64, 64); };
  auto r = [](uint32_t p) { return static_cast<int>((p >> 16) & 255); };
  auto g = [](uint32_t p) { return static_cast<int>((p >> 8) & 255); };
  auto b = [](uint32_t p) { return static_cast<int>(p & 255); };
  // Only the star is read at the middle of its 128-pixel square. The heart is read at row 80 and
  // the diamond at row 84, so moving the drawing inside its square can break these colour limits.
  const uint32_t star = centre(art::Star()), heart = At(art::Heart(), 64, 80), gem = At(art::Diamond(), 64, 84);
  EXPECT_TRUE(r(star) > 200 && g(star) > 120 && b(star) < 140);
  EXPECT_TRUE(r(heart) > 180 && g(heart) < 90 && b(heart) < 120);
  EXPECT_TRUE(b(gem) > 180 && g(gem) > 120 && r(gem) < 120);
  EXPECT_LT(Luma(At(art::Bomb(), 64, 90)), 80) << "the bomb is dark";
}

TEST(IconArt, EveryIconIsADistinctWhiteGlyph) {
  const std::vector<std::string> expected = {"sound", "sound_off", "vibrate", "vibrate_off", "settings", "back",
                                             "play", "replay", "home", "share", "rotate", "bomb", "star",
                                             "trophy", "list", "left", "right", "down", "turn", "close", "lock"};
  EXPECT_EQ(art::IconNames(), expected);
  // Mask i belongs to expected[i], which the messages of the pairwise comparison rely on. A
  // missing icon ends the test before the two lists can get out of step.
  std::vector<std::vector<bool>> masks;
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    zel::SpriteRef s = art::Icon(name);
    ASSERT_TRUE(s && s->Tex());
    EXPECT_EQ(s->Tex()->width, 128);
    EXPECT_EQ(s->Tex()->height, 128);
    EXPECT_TRUE(CornersClear(s));
    EXPECT_TRUE(HasPartialAlpha(s));
    int covered = 0;
    std::vector<bool> mask;
    for (uint32_t p : s->Tex()->pixels) {
      if (Alpha(p) > 0) {
        EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "white, so tint decides the colour";
      }
      covered += Alpha(p) > 128;
      mask.push_back(Alpha(p) > 128);
    }
    // With 16384 pixels in an icon, the two limits allow from 1171 to 8191 solid ones: no hairline
    // glyphs and no filled blocks.
    EXPECT_GT(covered, 128 * 128 / 14) << "bold enough to read small";
    EXPECT_LT(covered, 128 * 128 / 2);
    masks.push_back(mask);
  }
  // Starting j after i compares each of the 210 pairs of the 21 icons once and no icon with
  // itself. More than 300 of the 16384 mask pixels must differ, which also applies to close
  // relatives such as sound and sound_off.
  for (size_t i = 0; i < masks.size(); ++i) {
    for (size_t j = i + 1; j < masks.size(); ++j) {
      int differ = 0;
      for (size_t k = 0; k < masks[i].size(); ++k) differ += masks[i][k] != masks[j][k];
      EXPECT_GT(differ, 300) << expected[i] << " vs " << expected[j];
    }
  }
}

TEST(SpriteArt, TransparentEdgePixelsCarryTheShapesColour) {
  // Linear filtering mixes in the colour of transparent neighbours; black ones would leave a
  // dark fringe around every scaled sprite.
  for (const zel::SpriteRef& s : {art::CellColour("Pink"), art::Icon("play"), art::Star(), art::Spark()}) {
    SCOPED_TRACE(s->name);
    const int w = s->Tex()->width, h = s->Tex()->height;
    int checked = 0;
    // The outermost rows and columns are skipped so that all four neighbours read below exist.
    for (int y = 1; y + 1 < h; ++y) {
      for (int x = 1; x + 1 < w; ++x) {
        const uint32_t p = At(s, x, y);
        if (Alpha(p) != 0) continue;
        for (const uint32_t q : {At(s, x - 1, y), At(s, x + 1, y), At(s, x, y - 1), At(s, x, y + 1)}) {
          if (Alpha(q) == 0) continue;
          ++checked;
          // The pixel is invisible but still has stored colour, and that is what is measured:
          // beside a white neighbour of brightness 255 it must exceed 127.5, which black does not.
          EXPECT_GT(Luma(p), 0.5f * Luma(q)) << x << "," << y;
        }
      }
    }
    // Without this the test would pass for a sprite where no transparent pixel touches a visible
    // one, having compared nothing.
    EXPECT_GT(checked, 0);
  }
}

TEST(ArtNames, UnknownNamesGiveNullAndSaySo) {
  // Empties the log first, so that the three lines counted below come from the three lookups
  // alone.
  zel::CurrentLog().Take();
  EXPECT_EQ(art::CellColour("Purple"), nullptr);
  EXPECT_EQ(art::Icon("nope"), nullptr);
  EXPECT_EQ(art::Medal("platinum"), nullptr);
  const std::vector<std::string> lines = zel::CurrentLog().Take();
  // The lines are then read by index, in the order of the calls, so there must be exactly three
  // before going on.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("Purple"), std::string::npos);
  EXPECT_NE(lines[1].find("nope"), std::string::npos);
  EXPECT_NE(lines[2].find("platinum"), std::string::npos);
}

}  // namespace
