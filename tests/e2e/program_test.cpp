// The built zellory program, run as a player or a CI job would run it: in a window on the virtual
// display this test runs under, headless, without a display, and with bad flags.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;  // stdout and stderr together
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with arguments (and extra environment in front), collecting its output.
Outcome Zellory(const std::string& args, const std::string& env = "") {
  const std::string cmd = env + " " + Quote(ZELLORY_BIN) + " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A saved screenshot as 32-bit pixels, or null.
SDL_Surface* Screenshot(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return s;
}

// Rows at the window's bottom edge that the game view leaves to the background.
constexpr int kBottomMargin = 5;

TEST(Program, AWindowRunSavesAScreenshotOfTheFirstScene) {
  zeltest::TempDir dir;
  const std::string shot = dir / "out.png";
  const Outcome r = Zellory("--frames 30 --screenshot " + Quote(shot) + " --data-dir " + Quote(dir / "data"),
                        "SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* s = Screenshot(shot);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_NEAR(static_cast<double>(s->h) / s->w, 16.0 / 9.0, 0.02);
  // Not blank: a board, its cells and labels make many colours, and some of them are bright.
  std::set<uint32_t> colours;
  int bright = 0;
  const auto* px = static_cast<const uint32_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint32_t c = px[y * (s->pitch / 4) + x] & 0xffffff;
      colours.insert(c);
      bright += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) > 600;
    }
  SDL_FreeSurface(s);
  EXPECT_GT(colours.size(), 50u);
  EXPECT_GT(bright, 200);
}

// At a phone's, a wide and a small window size: the picture fills the window, and the first
// start's tips banner lies wholly inside it (its colour near the bottom, not in the last rows).
TEST(Program, WindowScreenshotsAtThreeSizesKeepTheBannerInside) {
  struct Size {
    int w, h;
  } sizes[] = {{450, 800}, {1600, 900}, {300, 500}};
  for (const Size& size : sizes) {
    const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
    SCOPED_TRACE(name);
    zeltest::TempDir dir;
    const std::string shot = dir / "out.png";
    const Outcome r = Zellory("--frames 30 --offline --window-size " + name + " --screenshot " + Quote(shot) +
                                  " --data-dir " + Quote(dir / "data"),
                              "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.code, 0) << r.out;
    SDL_Surface* s = Screenshot(shot);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, size.w);
    EXPECT_EQ(s->h, size.h);
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    auto banner = [](uint32_t c) {  // the banner's face, 0x2f3670
      const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
      return std::abs(r - 0x2f) < 14 && std::abs(g - 0x36) < 14 && std::abs(b - 0x70) < 14;
    };
    int inBand = 0, atEdge = 0;
    for (int y = s->h * 85 / 100; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const bool b = banner(px[y * (s->pitch / 4) + x]);
        inBand += b;
        if (y >= s->h - 2) atEdge += b;
      }
    SDL_FreeSurface(s);
    EXPECT_GT(inBand, size.w * 4) << "the tips banner shows near the bottom";
    EXPECT_EQ(atEdge, 0) << "and ends above the window's bottom edge";

    // The second start shows no banner: the power-up row at the bottom keeps a margin, so the
    // last rows of the window show the dark background only.
    const Outcome again = Zellory("--frames 30 --offline --window-size " + name + " --screenshot " + Quote(shot) +
                                      " --data-dir " + Quote(dir / "data"),
                                  "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(again.code, 0) << again.out;
    SDL_Surface* second = Screenshot(shot);
    ASSERT_NE(second, nullptr);
    const auto* spx = static_cast<const uint32_t*>(second->pixels);
    int bright = 0;
    for (int y = second->h - kBottomMargin; y < second->h; ++y)
      for (int x = 0; x < second->w; ++x) {
        const uint32_t c = spx[y * (second->pitch / 4) + x];
        bright += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) > 110;
      }
    SDL_FreeSurface(second);
    EXPECT_EQ(bright, 0) << "nothing drawn in the last " << kBottomMargin << " rows";
  }
}

// Autoplay in a window: on the software renderer (the one a machine without a GPU gets, as the
// virtual display here) only what changed is redrawn, and every frame is checked against a full
// redraw by the program's own check, through drags, drops, clears and the shake of the board.
TEST(Program, PartialRedrawsInTheWindowMatchFullRedraws) {
  for (const char* size : {"450x800", "1600x900"}) {
    SCOPED_TRACE(size);
    zeltest::TempDir dir;
    const Outcome r = Zellory(std::string("--autoplay 1 --frames 420 --seed 3 --window-size ") + size +
                                  " --data-dir " + Quote(dir / "data"),
                              "SDL_AUDIODRIVER=dummy ZELLORY_CHECK_REDRAWS=1");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("redraw check"), std::string::npos) << r.out;
  }
}

TEST(Program, AHeadlessRunOf600FramesExitsZero) {
  zeltest::TempDir dir;
  const Outcome r = Zellory("--headless --frames 600 --data-dir " + Quote(dir / "data"));
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(Program, WithoutADisplayItRunsHeadlessAndSaysSo) {
  // No display named, and a video driver that cannot start (found out once the game is built).
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY", "env SDL_VIDEODRIVER=no-such-driver"}) {
    zeltest::TempDir dir;
    const Outcome r = Zellory("--frames 10 --data-dir " + Quote(dir / "data"), env);
    EXPECT_EQ(r.code, 0) << env << ": " << r.out;
    EXPECT_NE(r.out.find("No display found; running headless."), std::string::npos) << env << ": " << r.out;
  }
}

TEST(Program, BadFlagsExitTwoWithOneLine) {
  for (const char* args : {"--bogus", "--frames nope", "--seed -1", "--config /no/such/file.json"}) {
    const Outcome r = Zellory(args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << args << ": " << r.out;
  }
}

TEST(Program, VersionAndHelp) {
  EXPECT_EQ(Zellory("--version").out, "zellory 1.4\n");
  const Outcome help = Zellory("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

}  // namespace
