// A real window on the virtual display the test program runs under (tests/e2e/run_window.sh),
// and helpers to feed it SDL events and to read back what it drew.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "support/temp_dir.h"

namespace zeltest {

class WindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<zel::SdlPlatform> window;
  TempDir dir;

  void SetUp() override {
    std::string why;
    window = zel::SdlPlatform::Create(zel::SdlOptions{}, &why);
    ASSERT_NE(window, nullptr) << why;
    // Let the display's own start-up events (shown, exposed, focus) pass.
    for (int i = 0; i < 3; ++i) {
      SDL_Delay(20);
      std::vector<zel::InputEvent> ignored;
      window->PollEvents(ignored);
    }
  }
  void TearDown() override { window.reset(); }

  std::vector<zel::InputEvent> Poll() {
    std::vector<zel::InputEvent> out;
    window->PollEvents(out);
    return out;
  }
  // Only the events of the given types, in order (the display may add others, e.g. pointer moves).
  std::vector<zel::InputEvent> Poll(std::initializer_list<zel::InputEvent::Type> types) {
    std::vector<zel::InputEvent> out;
    for (zel::InputEvent& e : Poll())
      for (auto t : types)
        if (e.type == t) out.push_back(e);
    return out;
  }
};

// The picture the window shows for a list, read back as 0xRRGGBB values.
class Picture {
 public:
  Picture(zel::SdlPlatform& w, const zel::DrawList& list, const std::string& path) {
    std::string why;
    EXPECT_TRUE(w.SaveScreenshot(list, path, &why)) << why;
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
    EXPECT_NE(s_, nullptr) << IMG_GetError();
  }
  ~Picture() {
    if (s_) SDL_FreeSurface(s_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  int width() const { return s_ ? s_->w : 0; }
  int height() const { return s_ ? s_->h : 0; }
  uint32_t at(int x, int y) const {
    if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return 0xdeadbeef;
    return static_cast<const uint32_t*>(s_->pixels)[y * (s_->pitch / 4) + x] & 0xffffff;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

}  // namespace zeltest
