// SDL's first start in a process, made as the game makes it: Begin returns while the display still
// connects on a thread of its own, and the game's threads start at once (the first pictures are
// painted on workers). Nothing may fork from then on: a child forked while other threads hold
// locks can stick before its exec, and the start then waits on it for ever. Without a session
// bus D-Bus forks a helper to look for one; that must happen inside Begin, before any other
// thread runs. This test needs a process where SDL has not started yet: ctest runs it on its own
// (sdl_platform_start).
#include <SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

std::atomic<bool> begun{false};
std::atomic<int> forksInBegin{0}, forksAfterBegin{0};
std::thread::id mainThread;

// A fork counts as safe only on the calling thread inside Begin: the display's thread starts
// inside Begin too, and a fork there would race the game's threads just the same.
void NoteFork() { ++(begun || std::this_thread::get_id() != mainThread ? forksAfterBegin : forksInBegin); }

TEST(PlatformStart, NothingForksOnceBeginHasReturned) {
  if (SDL_WasInit(0) != 0) GTEST_SKIP() << "SDL started earlier in this process; run it alone (ctest sdl_platform_start)";
  // No session bus: D-Bus then forks a helper to look for one, the start that used to hang.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  mainThread = std::this_thread::get_id();
  ASSERT_EQ(pthread_atfork(NoteFork, nullptr, nullptr), 0);

  std::string why;
  std::unique_ptr<zel::SdlPlatform> window = zel::SdlPlatform::Begin(zel::SdlOptions{}, &why);
  ASSERT_NE(window, nullptr) << why;
  begun = true;
  // Threads of the game's own, allocating and freeing as the painters do, while the display connects.
  std::atomic<bool> stop{false};
  std::vector<std::thread> painters;
  std::atomic<long> painted{0};
  for (int i = 0; i < 3; ++i)
    painters.emplace_back([&] {
      while (!stop) {
        std::vector<float> canvas(64 * 1024, 0.5f);
        painted += static_cast<long>(std::accumulate(canvas.begin(), canvas.end(), 0.0f));
      }
    });
  const bool open = window->Finish(&why);
  stop = true;
  for (std::thread& t : painters) t.join();

  ASSERT_TRUE(open) << why;
  EXPECT_EQ(forksAfterBegin.load(), 0) << "a fork while the game's threads ran (" << forksInBegin.load()
                                       << " inside Begin)";
  EXPECT_GT(painted.load(), 0);
  if (forksInBegin == 0) GTEST_SKIP() << "SDL forked nothing at its start here (no D-Bus helper): nothing to guard";
}

}  // namespace
