// Generated pictures written as PNG files read back pixel for pixel, alpha included.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/sdl_png.h"
#include "support/temp_dir.h"

namespace {

TEST(Png, AWrittenTextureReadsBackTheSame) {
  zel::Texture t(3, 2);
  t.pixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF123456, 0x40FFFFFF, 0xFF000000};
  zeltest::TempDir dir;
  std::string why;
  ASSERT_TRUE(zel::SaveTexturePng(t, dir / "t.png", &why)) << why;

  SDL_Surface* loaded = IMG_Load((dir / "t.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  ASSERT_EQ(argb->w, 3);
  ASSERT_EQ(argb->h, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const uint32_t p = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
      const uint32_t want = t.pixels[static_cast<size_t>(y) * 3 + x];
      // A fully clear pixel may come back with any colour; its alpha is what counts.
      if ((want >> 24) == 0)
        EXPECT_EQ(p >> 24, 0u) << x << "," << y;
      else
        EXPECT_EQ(p, want) << x << "," << y;
    }
  SDL_FreeSurface(argb);

  EXPECT_FALSE(zel::SaveTexturePng(t, dir / "no/such/folder/t.png", &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
