// The font file reader gives SDL_ttf the file's bytes wherever it seeks and however much it
// reads (across its held block, past the end), and a label rendered through it is the label
// SDL's own file reader gives.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/sdl_font_file.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<unsigned char> Bytes(SDL_RWops* rw, Sint64 at, size_t n) {
  std::vector<unsigned char> out(n);
  EXPECT_EQ(SDL_RWseek(rw, at, RW_SEEK_SET), at);
  out.resize(SDL_RWread(rw, out.data(), 1, n));
  return out;
}

TEST(FontFile, ReadsTheFileWhereverItSeeks) {
  std::ifstream in(kFont, std::ios::binary);
  ASSERT_TRUE(in) << kFont;
  const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 100000u);
  SDL_RWops* rw = zel::OpenFontFile(kFont);
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(SDL_RWsize(rw), static_cast<Sint64>(file.size()));
  const Sint64 size = static_cast<Sint64>(file.size());
  struct Case {
    Sint64 at;
    size_t n;
  };
  // Inside one block, across a block's end, backwards, larger than a block, up to and past the end.
  const Case cases[] = {{0, 12}, {100, 4}, {16380, 10}, {50, 40000}, {size - 7, 7}, {size - 3, 10}, {70000, 1}};
  for (const Case& c : cases) {
    const std::vector<unsigned char> got = Bytes(rw, c.at, c.n);
    const size_t expect = static_cast<size_t>(std::min<Sint64>(static_cast<Sint64>(c.n), size - c.at));
    ASSERT_EQ(got.size(), expect) << c.at;
    EXPECT_EQ(std::memcmp(got.data(), file.data() + c.at, expect), 0) << c.at;
  }
  // Reads go on from where the last ended; past the end there is nothing.
  Bytes(rw, 200, 8);
  unsigned char next[4];
  ASSERT_EQ(SDL_RWread(rw, next, 1, 4), 4u);
  EXPECT_EQ(std::memcmp(next, file.data() + 208, 4), 0);
  EXPECT_EQ(Bytes(rw, size + 5, 4).size(), 0u);
  EXPECT_LT(SDL_RWseek(rw, -1, RW_SEEK_SET), 0);
  SDL_RWclose(rw);
  EXPECT_EQ(zel::OpenFontFile("/no/such/font.ttf"), nullptr);
}

TEST(FontFile, ALabelRendersAsThroughSdlsOwnReader) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* ours = TTF_OpenFontRW(zel::OpenFontFile(kFont), 1, 33);
  TTF_Font* sdls = TTF_OpenFont(kFont, 33);
  ASSERT_NE(ours, nullptr) << TTF_GetError();
  ASSERT_NE(sdls, nullptr) << TTF_GetError();
  for (const char* text : {"PLAY", "Tip: fill a row or a column to clear it!", "100"}) {
    SDL_Surface* a = TTF_RenderUTF8_Blended(ours, text, SDL_Color{255, 255, 255, 255});
    SDL_Surface* b = TTF_RenderUTF8_Blended(sdls, text, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, b->w) << text;
    ASSERT_EQ(a->h, b->h) << text;
    for (int y = 0; y < a->h; ++y)
      ASSERT_EQ(std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * 4),
                0)
          << text << " row " << y;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
  TTF_CloseFont(ours);
  TTF_CloseFont(sdls);
  TTF_Quit();
}

}  // namespace
